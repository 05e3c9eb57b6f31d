#!/usr/bin/python3
"""Spectrum and centroid of a sound file: spectrum_and_centroid.py SOUND_FILE [PICTURE.png]"""
import sys
import matplotlib.pyplot as plt
import soundfile
import lyr

x, sr = soundfile.read(sys.argv[1], dtype="float32", always_2d=True)  # the first channel is analysed
values, freqs, times = lyr.spectrum(x[:, 0], sr, 1024, 4)     # a row per frame, in decibels, with its axes
centroid = lyr.centroid(x[:, 0], sr, 1024, 4, signal=False)    # every frame's centroid and its time
fig, (top, bottom) = plt.subplots(2, sharex=True, figsize=(10, 6))
top.pcolormesh(times, freqs, values.T, shading="nearest", cmap="magma")
top.set(ylabel="Hz")
bottom.plot(centroid.times, centroid.values)
bottom.set(xlabel="seconds", ylabel="centroid (Hz)")
fig.savefig(sys.argv[2] if len(sys.argv) > 2 else "lyr-example.png")
