#!/usr/bin/python3
"""Spectrum and centroid of a sound file: python/example.py SOUND_FILE [PICTURE.png]"""
import sys
import matplotlib.pyplot as plt
import soundfile
import lyr

x, sr = soundfile.read(sys.argv[1], dtype="float32", always_2d=True)  # the first channel is analysed
lists = lyr.spectrum(x[:, 0], sr, 1024, 4)                      # one row per frame, in decibels
signal, values, samples = lyr.centroid(x[:, 0], sr, 1024, 4)   # Hz for every sample, and every frame
fig, (top, bottom) = plt.subplots(2, sharex=True, figsize=(10, 6))
top.imshow(lists.T, origin="lower", aspect="auto", extent=(0, len(x) / sr, 0, sr / 2), cmap="magma")
bottom.plot(samples / sr, values)
bottom.set(xlabel="seconds", ylabel="centroid (Hz)")
fig.savefig(sys.argv[2] if len(sys.argv) > 2 else "lyr-example.png")
