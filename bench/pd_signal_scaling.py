#!/usr/bin/env python3
"""CPU per instance of lyr.centroid~ and lyr.spectrum~ in real Pd, from 8 to 128
instances.

    bench/pd_signal_scaling.py [--pd-dir build/pd]... [--pd pd] [--rounds 3]
                               [--instance-seconds 2560] [--args "1024 4"]

Each run is one `pd -batch` of a patch with N instances of one object, all fed
by one noise~, that turns DSP on and quits after a stretch of logical time: the
same total audio for every count (--instance-seconds / N seconds of audio).
Every run is paired with the same patch without the instances, whose CPU time
is taken off. Counts and objects alternate within a round (centroid, spectrum,
for each count in turn), and the order of the counts is reversed every other
round. The table gives the median over rounds of the CPU time (user + system
of the pd process) per instance per second of audio, and the ratio of each
count to 8 instances. Given several --pd-dir (two builds, say before and after
a change), each run of one is followed by the same run of the next.
"""
import argparse
import os
import resource
import statistics
import subprocess
import sys
import tempfile

COUNTS = [8, 32, 64, 128]
OBJECTS = ["lyr.centroid~", "lyr.spectrum~"]


def patch(obj, args, count, seconds):
    """A patch: noise~ into `count` instances of `obj`, DSP on, quit after `seconds`."""
    boxes = ["obj 10 10 loadbang", "obj 10 40 t b b", "msg 10 70 \\; pd dsp 1",
             "obj 10 100 delay %d" % round(seconds * 1000), "msg 10 130 \\; pd quit", "obj 10 160 noise~"]
    lines = [(0, 0, 1, 0), (1, 1, 2, 0), (1, 0, 3, 0), (3, 0, 4, 0)]
    for i in range(count):
        boxes.append("obj %d %d %s %s" % (10 + 140 * (i % 8), 190 + 30 * (i // 8), obj, args))
        lines.append((5, 0, len(boxes) - 1, 0))
    text = "#N canvas 0 0 1200 800 10;\n" + "".join("#X %s;\n" % b for b in boxes)
    return text + "".join("#X connect %d %d %d %d;\n" % line for line in lines)


def cpu_seconds(pd, pd_dir, path):
    """CPU time (user + system) of one pd -batch run of the patch at `path`."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    done = subprocess.run([pd, "-batch", "-nrt", "-noprefs", "-nosound", "-nomidi", "-path", pd_dir, "-open", path],
                          capture_output=True, text=True, timeout=3600)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    problems = [line for line in done.stderr.splitlines() if "error" in line or "couldn't create" in line]
    if done.returncode != 0 or problems:
        sys.exit("pd failed (%d):\n%s" % (done.returncode, done.stderr[-4000:]))
    return (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--pd-dir", action="append", help="folder of the Pd externals (build/pd by default)")
    parser.add_argument("--pd", default="pd")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--instance-seconds", type=float, default=2560.0,
                        help="seconds of audio times instances, the same for every count")
    parser.add_argument("--args", default="1024 4", help="creation arguments of both objects")
    options = parser.parse_args()
    pd_dirs = [os.path.abspath(d) for d in options.pd_dir or [os.path.join("build", "pd")]]

    per_instance = {(d, obj, n): [] for d in pd_dirs for obj in OBJECTS for n in COUNTS}
    with tempfile.TemporaryDirectory() as folder:
        for r in range(options.rounds):
            counts = COUNTS if r % 2 == 0 else COUNTS[::-1]
            for n in counts:
                seconds = options.instance_seconds / n
                for obj in OBJECTS:
                    for pd_dir in pd_dirs:
                        path = os.path.join(folder, "run.pd")
                        with open(path, "w") as f:
                            f.write(patch(obj, options.args, n, seconds))
                        full = cpu_seconds(options.pd, pd_dir, path)
                        with open(path, "w") as f:
                            f.write(patch(obj, options.args, 0, seconds))
                        empty = cpu_seconds(options.pd, pd_dir, path)
                        per_instance[(pd_dir, obj, n)].append((full - empty) / (n * seconds))
            print("round %d of %d done" % (r + 1, options.rounds), file=sys.stderr)

    print("pd -batch, %s, CPU ms per instance per second of audio (median of %d rounds, empty patch taken off)"
          % (options.args, options.rounds))
    for pd_dir in pd_dirs:
        print(pd_dir)
        print("%-16s" % "instances" + "".join("%9d" % n for n in COUNTS) + "%10s" % "128 / 8")
        for obj in OBJECTS:
            values = [statistics.median(per_instance[(pd_dir, obj, n)]) * 1000 for n in COUNTS]
            print("%-16s" % obj + "".join("%9.3f" % v for v in values) + "%9.2fx" % (values[-1] / values[0]))

if __name__ == "__main__":
    main()
