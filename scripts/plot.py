#!/usr/bin/python3
"""Pictures of lyr-host's output.

  plot.py spectrogram OUTPUT --script SCRIPT --name NAME [--sr HZ] [-o PICTURE.png]
      The lists that NAME (a lyr.spectrum~) sent, over time. The window size,
      domain, "logfreq" and "resize" are read from SCRIPT (the `new` line's
      arguments and attribute settings, and any later settings before the first
      `run`), so the frequency axis is the one the lists were made on; the lists
      are spread evenly over the script's running time.

  plot.py curve RECORDING [--sr HZ] [-o PICTURE.png]
      A recorded signal (`record NAME:OUTLET FILE`, a .wav or text file) over time,
      such as a centroid; text recordings are at --sr.

  plot.py curve OUTPUT --name NAME:OUTLET [-o PICTURE.png]
      The numbers that one outlet sent, in order.

--sr is the sample rate the runner ran at (its own --sr; 44100 unless given).
"""
import argparse
import math
import shlex
import sys
import warnings

import numpy as np


# The script: the object's settings and the running time.

def parse_number(word):
    try:
        return float(word)
    except ValueError:
        return None


class SpectrumSettings:
    """What shapes an lyr.spectrum~'s lists, as the object works it out."""

    def __init__(self, sr):
        self.sr = int(sr)
        self.window = 1024
        self.low, self.high = 0.0, float(self.sr // 2)
        self.logfreq = 0
        self.resize = 0

    def creation(self, args):
        plain = []
        for word in args:
            if word.startswith("@"):
                break
            plain.append(word)
        if plain and plain[0].lstrip("-").isdigit():
            n = int(plain[0])
            if n > 0 and n % 2 == 0 and n <= 16384:
                self.window = n
        self.high = float(self.sr // 2)
        name = None
        values = []
        for word in args[len(plain):] + ["@"]:
            if word.startswith("@"):
                if name:
                    self.setting(name, values)
                name, values = word[1:], []
            else:
                values.append(word)

    def setting(self, name, values):
        numbers = [parse_number(v) for v in values]
        if name in ("logfreq", "resize") and numbers and numbers[0] is not None:
            setattr(self, name, int(numbers[0]))
        elif name == "domain":
            low = numbers[0] if numbers and numbers[0] is not None else self.low
            if low < 0 or low > self.sr // 2 - 1:
                low = 0.0
            high = numbers[1] if len(numbers) > 1 and numbers[1] is not None else self.high
            if high > self.sr // 2 or high < low:
                high = float(self.sr // 2)
            self.low, self.high = low, high

    def bins(self):
        low_bin = int(self.low / self.sr * self.window)
        high_bin = int(self.high / self.sr * self.window)
        return low_bin, max(high_bin - low_bin, 0)

    def entry_frequencies(self, entries):
        """The frequency in Hz that each entry of a sent list shows."""
        low_bin, n = self.bins()
        index = np.arange(entries, dtype=np.float64)
        if self.resize == 1 and n >= 256:
            index = index * (n // 256)
        if self.logfreq == 1:
            k = np.trunc(np.exp((index - n) / 50.0) * n)
            index = k + 0.5  # the mean of entries k and k + 1
        return (low_bin + index) * self.sr / self.window


def read_script(path, name, sr):
    """The settings of NAME and the running time in seconds."""
    settings = SpectrumSettings(sr)
    running = False
    seconds = 0.0
    started = False
    with open(path) as f:
        for line in f:
            words = shlex.split(line.split("#", 1)[0])
            if not words:
                continue
            if words[0] == "new" and len(words) >= 3 and words[1] == name:
                settings.creation(words[3:])
            elif words[0] == name and len(words) >= 2 and not started:
                settings.setting(words[1], words[2:])
            elif words[0] == "dsp" and len(words) == 2:
                running = words[1] == "on"
            elif words[0] == "run" and len(words) == 2:
                started = True
                word = words[1]
                if word.endswith("smp"):
                    span = float(word[:-3]) / sr
                elif word.endswith("ms"):
                    span = float(word[:-2]) / 1000
                else:
                    continue
                if running:
                    seconds += span
    return settings, seconds


# The runner's output.

def outlet_lines(path, port):
    """The atoms of every message out of NAME:OUTLET, as lists of words."""
    prefix = port + " "
    with open(path) as f:
        for line in f:
            if line.startswith(prefix):
                yield line.split()[1:]


def numbers(words):
    """A message's numbers: "list 1 2", "float 3", "int 4", or "1 2" as sent."""
    if words and parse_number(words[0]) is None:
        words = words[1:]
    return [float(w) for w in words]


def load_recording(path, sr):
    if path.lower().endswith(".wav"):
        from scipy.io import wavfile
        with warnings.catch_warnings():
            warnings.simplefilter("ignore")  # the "fact" chunk of float WAVs
            rate, samples = wavfile.read(path)
        return float(rate), np.asarray(samples, dtype=np.float64)
    return float(sr), np.loadtxt(path, dtype=np.float64, ndmin=1)


def envelope(t, y, points=4000):
    """At most 2 × points vertices: the minimum and maximum of each stretch."""
    if len(y) <= 2 * points:
        return t, y
    edges = np.linspace(0, len(y), points + 1).astype(int)
    lo = np.minimum.reduceat(y, edges[:-1])
    hi = np.maximum.reduceat(y, edges[:-1])
    tt = np.repeat(t[edges[:-1]], 2)
    yy = np.empty(2 * points)
    yy[0::2], yy[1::2] = lo, hi
    return tt, yy


# Pictures.

def figure():
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    return plt


def spectrogram(args):
    settings, seconds = read_script(args.script, args.name, args.sr)
    lists = [numbers(words) for words in outlet_lines(args.output, args.name + ":0")]
    lists = [l for l in lists if l]
    if not lists:
        sys.exit(f"plot.py: no lists from {args.name} in {args.output}")
    entries = min(len(l) for l in lists)
    image = np.array([l[:entries] for l in lists]).T
    frequencies = settings.entry_frequencies(entries)
    plt = figure()
    fig, ax = plt.subplots(figsize=(10, 5))
    span = seconds if seconds > 0 else float(len(lists))
    mesh = ax.imshow(image, aspect="auto", origin="lower", interpolation="nearest", extent=(0, span, -0.5, entries - 0.5),
                     cmap="magma")
    ticks = np.unique(np.linspace(0, entries - 1, 9).astype(int))
    ax.set_yticks(ticks)
    ax.set_yticklabels([f"{frequencies[t]:.0f}" for t in ticks])
    ax.set_ylabel("frequency (Hz, " + ("logarithmic" if settings.logfreq == 1 else "linear") + " axis)")
    ax.set_xlabel("time (s)" if seconds > 0 else "list")
    ax.set_title(f"{args.name}: {len(lists)} lists, window {settings.window}, {settings.sr} Hz")
    fig.colorbar(mesh, ax=ax, label="list value")
    fig.tight_layout()
    fig.savefig(args.picture, dpi=100)


def curve(args):
    plt = figure()
    fig, ax = plt.subplots(figsize=(10, 4))
    if args.name:
        values = [v for words in outlet_lines(args.output, args.name) for v in numbers(words)[:1]]
        if not values:
            sys.exit(f"plot.py: no numbers from {args.name} in {args.output}")
        ax.plot(np.arange(len(values)), values, lw=0.8)
        ax.set_xlabel("message")
        ax.set_title(args.name)
    else:
        rate, samples = load_recording(args.output, args.sr)
        t, y = envelope(np.arange(len(samples)) / rate, samples)
        ax.plot(t, y, lw=0.8)
        ax.set_xlabel("time (s)")
        ax.set_title(f"{args.output}: {len(samples)} samples at {rate:g} Hz")
    ax.set_ylabel("value")
    ax.grid(alpha=0.3)
    fig.tight_layout()
    fig.savefig(args.picture, dpi=100)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("kind", choices=["spectrogram", "curve"])
    parser.add_argument("output", help="the runner's output, or a recording")
    parser.add_argument("--script", help="the runner script (spectrogram)")
    parser.add_argument("--name", help="the object (spectrogram) or NAME:OUTLET (curve)")
    parser.add_argument("--sr", type=float, default=44100)
    parser.add_argument("-o", dest="picture", default="plot.png")
    args = parser.parse_args(argv)
    if args.kind == "spectrogram":
        if not args.script or not args.name:
            parser.error("spectrogram needs --script and --name")
        spectrogram(args)
    else:
        curve(args)


if __name__ == "__main__":
    main()
