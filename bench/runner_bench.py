#!/usr/bin/env python3
"""End-to-end cost of lyr-host as an off-line analysis tool.

    bench/runner_bench.py [--host build/host/lyr-host] [--minutes 10] [--runs 3] [--workdir DIR]

Generates a mono 44.1 kHz 32-bit float WAV of the given length (a slow sweep in
noise), then times, each as a whole process (wall time, peak resident memory of
that process):

  centroid+record   lyr.centroid~ 1024 4, its signal recorded to a .wav file
  centroid only     the same without the recording (the analysis alone)
  spectrum+lists    lyr.spectrum~ 1024 4 polled every 10 ms, lists written to a file
  spectrum only     the same polled every 5000 ms: the same analysis, next to no output
  numpy centroid    the same centroid run in numpy (read, frames, FFT, centroid
                    held per sample, written as a float WAV), in this process

and prints the medians with their ratio to the analysis-only run, times real time,
and the centroid run against numpy. Ratios are taken run by run, so a machine that
drifts in speed moves both sides of each ratio.
"""
import argparse
import os
import resource
import statistics
import subprocess
import sys
import tempfile
import time

import numpy as np
from scipy.io import wavfile

SR = 44100
WINDOW, OVERLAP = 1024, 4


def make_input(path, minutes):
    n = int(minutes * 60 * SR)
    rng = np.random.default_rng(12)
    t = np.arange(n, dtype=np.float64) / SR
    sweep = 0.5 * np.sin(2 * np.pi * (200 * t + 0.5 * (4000 - 200) / t[-1] * t * t))
    signal = (sweep + 0.05 * rng.standard_normal(n)).astype(np.float32)
    wavfile.write(path, SR, signal)
    return n


def run_process(argv, stdout_path):
    """Wall seconds and peak resident MiB of one process."""
    with open(stdout_path, "wb") as out:
        start = time.perf_counter()
        p = subprocess.Popen(argv, stdout=out, stderr=subprocess.PIPE)
        _, status, usage = os.wait4(p.pid, 0)
        wall = time.perf_counter() - start
    p.returncode = os.waitstatus_to_exitcode(status)
    err = p.stderr.read().decode()
    p.stderr.close()
    if p.returncode != 0:
        sys.exit(f"{argv} failed ({p.returncode}): {err}")
    return wall, usage.ru_maxrss / 1024.0


def numpy_centroid(source, target):
    sr, x = wavfile.read(source)
    x = x.astype(np.float64)
    hop = WINDOW // OVERLAP
    frames = np.lib.stride_tricks.sliding_window_view(x, WINDOW)[::hop]
    power = np.abs(np.fft.rfft(frames, axis=1)) ** 2
    bins = np.arange(WINDOW // 2 + 1)
    weights = power[:, 1:].sum(axis=1)
    moments = (power[:, 1:] * bins[1:]).sum(axis=1)
    with np.errstate(invalid="ignore", divide="ignore"):
        centroid = np.where(weights > 0, (moments / weights + 0.5) * sr / WINDOW, 0.0)
    held = np.repeat(centroid.astype(np.float32), hop)[: len(x)]
    out = np.zeros(len(x), dtype=np.float32)
    out[WINDOW + WINDOW // 2 : WINDOW + WINDOW // 2 + len(held)] = held[: max(0, len(x) - WINDOW - WINDOW // 2)]
    wavfile.write(target, sr, out)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--host", default=os.path.join(os.path.dirname(__file__), "..", "build", "host", "lyr-host"))
    parser.add_argument("--minutes", type=float, default=10)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--workdir")
    parser.add_argument("--only", help="comma-separated run names to time (default all)")
    args = parser.parse_args()

    work = args.workdir or tempfile.mkdtemp(prefix="lyr-runner-bench-")
    os.makedirs(work, exist_ok=True)
    source = os.path.join(work, f"input-{args.minutes:g}min.wav")
    if not os.path.exists(source):
        make_input(source, args.minutes)
    seconds = args.minutes * 60
    duration = f"{int(seconds * 1000)}ms"

    def script(name, body):
        path = os.path.join(work, name + ".lyr")
        with open(path, "w") as f:
            f.write(body)
        return path

    runs = {
        "centroid+record": script("centroid_record", f"new c lyr.centroid~ {WINDOW} {OVERLAP}\naudio c {source}\n"
                                  f"record c:0 {os.path.join(work, 'centroid.wav')}\ndsp on\nrun {duration}\n"),
        "centroid only": script("centroid_only", f"new c lyr.centroid~ {WINDOW} {OVERLAP}\naudio c {source}\n"
                                f"dsp on\nrun {duration}\n"),
        "spectrum+lists": script("spectrum_lists", f"new s lyr.spectrum~ {WINDOW} {OVERLAP}\naudio s {source}\n"
                                 f"dsp on\nrun {duration}\n"),
        "spectrum only": script("spectrum_only", f"new s lyr.spectrum~ {WINDOW} {OVERLAP} @interval 5000\n"
                                f"audio s {source}\ndsp on\nrun {duration}\n"),
    }
    wanted = set(args.only.split(",")) if args.only else None
    walls = {name: [] for name in runs}
    peaks = {name: 0.0 for name in runs}
    walls["numpy centroid"] = []
    for _ in range(args.runs):
        for name, path in runs.items():
            if wanted and name not in wanted:
                continue
            out = os.path.join(work, name.replace(" ", "_").replace("+", "_") + ".out")
            wall, peak = run_process([args.host, "--quiet", path] if has_quiet(args.host) else [args.host, path], out)
            walls[name].append(wall)
            peaks[name] = max(peaks[name], peak)
        if not wanted or "numpy centroid" in wanted:
            start = time.perf_counter()
            numpy_centroid(source, os.path.join(work, "numpy_centroid.wav"))
            walls["numpy centroid"].append(time.perf_counter() - start)

    def med(name):
        return statistics.median(walls[name]) if walls[name] else float("nan")

    def ratio(a, b):
        pairs = [x / y for x, y in zip(walls[a], walls[b])]
        return statistics.median(pairs) if pairs else float("nan")

    print(f"input: {args.minutes:g} min mono float WAV at {SR} Hz, {args.runs} run(s) each, medians")
    print(f"{'run':18} {'wall s':>8} {'x real':>8} {'peak MiB':>9} {'/ analysis':>11}")
    only = {"centroid+record": "centroid only", "spectrum+lists": "spectrum only"}
    for name in list(runs) + ["numpy centroid"]:
        if not walls[name]:
            continue
        peak = f"{peaks[name]:9.1f}" if name in peaks else f"{'-':>9}"
        rel = f"{ratio(name, only[name]):11.2f}" if name in only and walls[only[name]] else f"{'':>11}"
        print(f"{name:18} {med(name):8.2f} {seconds / med(name):8.0f} {peak} {rel}")
    if walls["centroid+record"] and walls["numpy centroid"]:
        print(f"centroid+record is {ratio('numpy centroid', 'centroid+record'):.2f}x as fast as numpy "
              f"(numpy wall / lyr-host wall, run by run)")
    print(f"numpy process peak so far: {resource.getrusage(resource.RUSAGE_SELF).ru_maxrss / 1024:.0f} MiB")


def has_quiet(host):
    p = subprocess.run([host, "--quiet", "/dev/null"], capture_output=True)
    return p.returncode == 0


if __name__ == "__main__":
    main()
