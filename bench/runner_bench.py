#!/usr/bin/python3
"""End-to-end cost of lyr-host as an off-line analysis tool.

    bench/runner_bench.py [--host build/host/lyr-host] [--baseline OTHER_LYR_HOST]
                          [--minutes 10] [--runs 3] [--workdir DIR]

Generates a mono 44.1 kHz 32-bit float WAV of the given length (a slow sweep in
noise), then times each of these as a whole process under /usr/bin/time (wall
and CPU seconds, peak resident memory):

  centroid+record   lyr.centroid~ 1024 4, its signal recorded to a .wav file
  centroid only     the same without the recording: the analysis alone
  spectrum+lists    lyr.spectrum~ 1024 4 polled every 10 ms, lists written to a file
  spectrum only     the same polled every 5000 ms: the same analysis, next to no lists
  numpy centroid    the centroid run in numpy (read the file, frames, FFT, centroid
                    held per sample, written as a float WAV), a process of its own

Runs go round in turn, so a machine that drifts in speed moves every figure
alike; ratios are taken run by run and their median printed. With --baseline a
second lyr-host (an older build) runs the same scripts in the same rounds.
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile

import numpy as np
from scipy.io import wavfile

SR = 44100
WINDOW, OVERLAP = 1024, 4


def make_input(path, minutes):
    n = int(minutes * 60 * SR)
    rng = np.random.default_rng(12)
    out = np.empty(n, dtype=np.float32)
    chunk = SR * 60
    for start in range(0, n, chunk):
        t = np.arange(start, min(n, start + chunk), dtype=np.float64) / SR
        span = n / SR
        sweep = 0.5 * np.sin(2 * np.pi * (200 * t + 0.5 * (4000 - 200) / span * t * t))
        out[start:start + len(t)] = sweep + 0.05 * rng.standard_normal(len(t))
    wavfile.write(path, SR, out)


def numpy_centroid(source, target):
    """The centroid run in plain numpy on a sound file, written as a float WAV."""
    sr, x = wavfile.read(source, mmap=True)
    wavfile.write(target, sr, numpy_centroid_signal(x, sr))


def numpy_centroid_signal(x, sr):
    """The centroid in plain numpy, in blocks of frames: power spectrum of
    each frame (hop WINDOW / OVERLAP), bins 1 to WINDOW / 2 weighted by their
    power, plus half a bin, in Hz, held until the next frame's value."""
    n = len(x)
    hop = WINDOW // OVERLAP
    starts = np.arange(0, max(n - WINDOW + 1, 0), hop)
    bins = np.arange(1, WINDOW // 2 + 1, dtype=np.float64)
    out = np.zeros(n, dtype=np.float32)
    first = WINDOW + WINDOW // 2  # a frame's value is ready half a window after it is full
    offsets = np.arange(WINDOW)
    for c in range(0, len(starts), 4096):
        s = starts[c:c + 4096]
        spectrum = np.fft.rfft(x[s[:, None] + offsets], axis=1)
        power = spectrum.real[:, 1:] ** 2 + spectrum.imag[:, 1:] ** 2
        weights = power.sum(axis=1)
        moments = power @ bins
        centroid = np.where(weights > 0, (moments / np.where(weights > 0, weights, 1) + 0.5) * sr / WINDOW, 0.0)
        at = s[0] + first
        held = np.repeat(centroid.astype(np.float32), hop)[: max(0, n - at)]
        out[at:at + len(held)] = held
    return out


def timed(argv, stdout_path):
    """(wall s, cpu s, peak MiB) of one process."""
    with tempfile.NamedTemporaryFile("r", suffix=".time") as figures, open(stdout_path, "wb") as out:
        done = subprocess.run(["/usr/bin/time", "-f", "%e %U %S %M", "-o", figures.name, *argv], stdout=out,
                              stderr=subprocess.PIPE)
        if done.returncode != 0:
            sys.exit(f"{argv} failed ({done.returncode}): {done.stderr.decode()}")
        wall, user, system, peak = figures.read().split()[-4:]
    return float(wall), float(user) + float(system), int(peak) / 1024.0


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--host", default=os.path.join(here, "..", "build", "host", "lyr-host"))
    parser.add_argument("--baseline", help="another lyr-host to time alongside, e.g. a build of an older commit")
    parser.add_argument("--minutes", type=float, default=10)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--workdir")
    parser.add_argument("--lists-to", help="where the spectrum's lists go (default a file in the work folder; "
                        "/dev/null leaves out the cost of storing them)")
    parser.add_argument("--numpy-centroid", nargs=2, metavar=("IN", "OUT"), help=argparse.SUPPRESS)
    args = parser.parse_args()
    if args.numpy_centroid:
        numpy_centroid(*args.numpy_centroid)
        return

    work = args.workdir or tempfile.mkdtemp(prefix="lyr-runner-bench-")
    os.makedirs(work, exist_ok=True)
    source = os.path.join(work, f"input-{args.minutes:g}min.wav")
    if not os.path.exists(source):
        make_input(source, args.minutes)
    seconds = args.minutes * 60
    duration = f"{int(round(seconds * 1000))}ms"

    def script(name, body):
        path = os.path.join(work, name + ".lyr")
        with open(path, "w") as f:
            f.write(body)
        return path

    recording = os.path.join(work, "centroid.wav")
    scripts = {
        "centroid+record": script("centroid_record", f"new c lyr.centroid~ {WINDOW} {OVERLAP}\naudio c {source}\n"
                                  f"record c:0 {recording}\ndsp on\nrun {duration}\n"),
        "centroid only": script("centroid_only", f"new c lyr.centroid~ {WINDOW} {OVERLAP}\naudio c {source}\n"
                                f"dsp on\nrun {duration}\n"),
        "spectrum+lists": script("spectrum_lists", f"new s lyr.spectrum~ {WINDOW} {OVERLAP}\naudio s {source}\n"
                                 f"dsp on\nrun {duration}\n"),
        "spectrum only": script("spectrum_only", f"new s lyr.spectrum~ {WINDOW} {OVERLAP} @interval 5000\n"
                                f"audio s {source}\ndsp on\nrun {duration}\n"),
    }
    hosts = {"": os.path.abspath(args.host)}
    if args.baseline:
        hosts["baseline "] = os.path.abspath(args.baseline)
    figures = {}  # run name -> list of (wall, cpu, peak)

    def record(name, value):
        figures.setdefault(name, []).append(value)

    for _ in range(args.runs):
        for label, host in hosts.items():
            for name, path in scripts.items():
                out = os.path.join(work, name.replace(" ", "_").replace("+", "_") + ".out")
                if name == "spectrum+lists" and args.lists_to:
                    out = args.lists_to
                record(label + name, timed([host, path], out))
        record("numpy centroid", timed([sys.executable, os.path.abspath(__file__), "--numpy-centroid", source,
                                        os.path.join(work, "numpy_centroid.wav")], os.devnull))
        for name in scripts:
            out = os.path.join(work, name.replace(" ", "_").replace("+", "_") + ".out")
            if os.path.exists(out):
                os.remove(out)

    def median(name, i):
        return statistics.median(f[i] for f in figures[name])

    def ratio(a, b, i=0):
        return statistics.median(x[i] / y[i] for x, y in zip(figures[a], figures[b]))

    print(f"input: {args.minutes:g} min mono float WAV at {SR} Hz ({os.path.getsize(source) / 2**20:.0f} MiB), "
          f"{args.runs} round(s), medians; work folder {work}, lists to {args.lists_to or 'a file there'}")
    print(f"{'run':27} {'wall s':>7} {'cpu s':>7} {'x real':>7} {'peak MiB':>9} {'wall / analysis':>16}")
    for name in figures:
        analysis = name.replace("+record", " only").replace("+lists", " only")
        rel = f"{ratio(name, analysis):16.2f}" if analysis != name and analysis in figures else ""
        print(f"{name:27} {median(name, 0):7.2f} {median(name, 1):7.2f} {seconds / median(name, 0):7.0f} "
              f"{median(name, 2):9.1f} {rel}")
    for label in hosts:
        print(f"{label}centroid+record against numpy: {ratio('numpy centroid', label + 'centroid+record'):.2f}x as fast "
              f"(wall), {ratio('numpy centroid', label + 'centroid+record', 1):.2f}x (cpu)")


if __name__ == "__main__":
    main()
