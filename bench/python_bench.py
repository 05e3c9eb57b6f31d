#!/usr/bin/python3
"""The Python module lyr against aubio's Python module and numpy, in one run.

    bench/python_bench.py [--minutes 10] [--runs 3] [--workdir DIR] [--no-install]

Generates a mono 44.1 kHz float WAV of the given length (runner_bench.py's
sweep in noise) and, for a stream of memory figures, one a tenth as long. Each
measurement is a process of its own that reads the file into memory, then
times the analysis alone (wall seconds) and reports its peak resident memory:

  lyr.centroid        lyr.centroid(x, sr, 1024, 4): the signal (into fresh memory, a first call)
                      and every frame's value
  lyr.centroid frames the same with signal=False: every frame's value only, as aubio gives
  lyr.centroid out=   the same with the signal into a reused out= (a call before the timed one
                      has written it once)
  aubio centroid      aubio.pvoc(1024, 256) + aubio.specdesc("centroid") over every hop, a Python loop
  numpy centroid      runner_bench.py's batched numpy centroid (frames, rfft, weighted mean)
  lyr.spectrum        lyr.spectrum(x, sr, 1024, 4): every frame's list (512 magnitudes), a first call
  lyr.spectrum out=   the same into a reused out=
  streamed centroid   lyr.Centroid fed 64k-sample blocks from the file (never the whole signal),
                      on the long and the short file: its peak memory should not grow with length
  streamed spectrum   the same with lyr.Spectrum

Runs go round in turn, so a machine that drifts in speed moves every figure
alike; medians are printed, and ratios are taken run by run. aubio (Debian's
python3-aubio) is a comparison only: it is installed through scripts/setup.sh
when missing, unless --no-install (then its rows are left out).
"""
import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from runner_bench import SR, numpy_centroid_signal, make_input  # noqa: E402

WINDOW, HOP = 1024, 256
BLOCK = 65536


def read(path):
    import soundfile
    x, sr = soundfile.read(path, dtype="float32")
    return x, sr


def peak_mib():
    """This process's peak resident memory. (getrusage's figure is no use here:
    it keeps the peak of the parent that forked the process before exec.)"""
    with open("/proc/self/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024.0
    return float("nan")


def measure(method, path):
    """Runs one method in this process; prints {seconds, peak_mib, frames} as JSON."""
    import lyr
    x = None
    if not method.startswith("stream"):
        x, sr = read(path)
    out = None
    if method == "lyr.centroid out=":
        out = np.empty(len(x), np.float32)
        lyr.centroid(x, sr, WINDOW, WINDOW // HOP, out=out)
    elif method == "lyr.spectrum out=":
        analyser = lyr.Spectrum(sr, WINDOW, WINDOW // HOP)
        out = np.empty((analyser.max_rows(len(x)), len(analyser.freqs)), np.float32)
        lyr.spectrum(x, sr, WINDOW, WINDOW // HOP, out=out)
    start = time.perf_counter()
    if method.startswith("lyr.centroid"):
        frames = len(lyr.centroid(x, sr, WINDOW, WINDOW // HOP, signal=method != "lyr.centroid frames",
                                  out=out).values)
    elif method.startswith("lyr.spectrum"):
        frames = len(lyr.spectrum(x, sr, WINDOW, WINDOW // HOP, out=out).values)
    elif method == "numpy centroid":
        frames = len(numpy_centroid_signal(x, sr)) // HOP
    elif method == "aubio centroid":
        import aubio
        pv, sd = aubio.pvoc(WINDOW, HOP), aubio.specdesc("centroid", WINDOW)
        n = len(x) // HOP * HOP
        out = np.empty(n // HOP, dtype=np.float32)
        for k, i in enumerate(range(0, n, HOP)):
            out[k] = sd(pv(x[i:i + HOP]))[0]
        frames = len(out)
    elif method.startswith("stream"):
        import soundfile
        analyser = lyr.Centroid(SR, WINDOW, WINDOW // HOP) if "centroid" in method else \
            lyr.Spectrum(SR, WINDOW, WINDOW // HOP)
        frames = 0
        for block in soundfile.blocks(path, blocksize=BLOCK, dtype="float32"):
            frames += len(analyser.process(block).values)
    else:
        sys.exit(f"unknown method {method}")
    seconds = time.perf_counter() - start
    peak = peak_mib()
    print(json.dumps({"seconds": seconds, "peak_mib": peak, "frames": frames}))


def child(method, path):
    done = subprocess.run([sys.executable, os.path.abspath(__file__), "--measure", method, path],
                          capture_output=True, text=True)
    if done.returncode != 0:
        sys.exit(f"{method} failed: {done.stderr}")
    return json.loads(done.stdout.splitlines()[-1])


def have_aubio(install):
    try:
        import aubio  # noqa: F401
        return True
    except ImportError:
        pass
    if not install:
        return False
    setup = os.path.join(HERE, "..", "scripts", "setup.sh")
    subprocess.run([setup, "python3-aubio"], check=True)
    return subprocess.run([sys.executable, "-c", "import aubio"]).returncode == 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--minutes", type=float, default=10)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--workdir")
    parser.add_argument("--no-install", action="store_true", help="leave aubio out when it is not installed")
    parser.add_argument("--site", default=os.path.join(HERE, "..", "build", "python", "site"),
                        help="folder of the lyr module to time (default the build's; the installed one when absent)")
    parser.add_argument("--measure", nargs=2, metavar=("METHOD", "FILE"), help=argparse.SUPPRESS)
    args = parser.parse_args()
    if args.measure:
        measure(*args.measure)
        return

    if os.path.isdir(args.site):
        os.environ["PYTHONPATH"] = os.pathsep.join(p for p in (os.path.abspath(args.site),
                                                               os.environ.get("PYTHONPATH")) if p)
    work = args.workdir or tempfile.mkdtemp(prefix="lyr-python-bench-")
    os.makedirs(work, exist_ok=True)
    files = {}
    for minutes in (args.minutes, args.minutes / 10):
        files[minutes] = os.path.join(work, f"input-{minutes:g}min.wav")
        if not os.path.exists(files[minutes]):
            make_input(files[minutes], minutes)
    long_file, short_file = files[args.minutes], files[args.minutes / 10]
    seconds_of = {long_file: args.minutes * 60, short_file: args.minutes * 6}

    methods = [("lyr.centroid", long_file), ("lyr.centroid frames", long_file), ("lyr.centroid out=", long_file),
               ("numpy centroid", long_file), ("lyr.spectrum", long_file), ("lyr.spectrum out=", long_file),
               ("streamed centroid", long_file), ("streamed centroid", short_file),
               ("streamed spectrum", long_file), ("streamed spectrum", short_file)]
    if have_aubio(not args.no_install):
        methods.insert(1, ("aubio centroid", long_file))
    else:
        print("aubio is not installed: its rows are left out")

    results = {m: [] for m in methods}
    for _ in range(args.runs):
        for m in methods:
            results[m].append(child(*m))

    print(f"{args.minutes:g}-minute signal at {SR} Hz, window {WINDOW}, hop {HOP}; "
          f"median of {args.runs} runs (real-time factor = signal seconds / analysis seconds)")
    print(f"{'method':<20} {'file':>8} {'seconds':>9} {'x real time':>12} {'best x':>8} {'peak MiB':>9} {'frames':>8}")
    for (method, path), runs in results.items():
        s = statistics.median(r["seconds"] for r in runs)
        best = min(r["seconds"] for r in runs)
        peak = statistics.median(r["peak_mib"] for r in runs)
        print(f"{method:<20} {seconds_of[path] / 60:>6g}mn {s:>9.3f} {seconds_of[path] / s:>12.0f} "
              f"{seconds_of[path] / best:>8.0f} {peak:>9.1f} {runs[0]['frames']:>8}")

    def ratio(slow, fast):
        if (slow, long_file) not in results:
            return None
        return statistics.median(a["seconds"] / b["seconds"]
                                 for a, b in zip(results[(slow, long_file)], results[(fast, long_file)]))

    for fast in ("lyr.centroid", "lyr.centroid frames", "lyr.centroid out="):
        for slow in ("aubio centroid", "numpy centroid"):
            r = ratio(slow, fast)
            if r is not None:
                print(f"{fast} is {r:.1f}x faster than the {slow} (median of the runs' ratios)")
    for kind in ("centroid", "spectrum"):
        grow = [statistics.median(r["peak_mib"] for r in results[(f"streamed {kind}", f)])
                for f in (short_file, long_file)]
        print(f"streamed {kind}: peak {grow[0]:.1f} MiB over {args.minutes * 6:g} s, "
              f"{grow[1]:.1f} MiB over {args.minutes * 60:g} s")


if __name__ == "__main__":
    main()
