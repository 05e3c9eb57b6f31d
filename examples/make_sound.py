#!/usr/bin/python3
"""Writes the example's sound: 6 s at 44.1 kHz, mono 16-bit WAV. A tone gliding
from 200 Hz to 5 kHz with two harmonics, and from the third second a burst of
noise every half second, so the spectrum and the centroid both have something
to follow.    make_sound.py FILE"""
import sys

import numpy as np
from scipy.io import wavfile

SR = 44100
t = np.arange(6 * SR) / SR
phase = 2 * np.pi * (200 * t + (5000 - 200) / (2 * 6) * t * t)
tone = 0.4 * np.sin(phase) + 0.15 * np.sin(2 * phase) + 0.08 * np.sin(3 * phase)
bursts = ((t >= 3) & ((t % 0.5) < 0.08)) * np.random.default_rng(1).standard_normal(len(t)) * 0.3
wavfile.write(sys.argv[1], SR, (np.clip(tone + bursts, -1, 1) * 32767).astype(np.int16))
