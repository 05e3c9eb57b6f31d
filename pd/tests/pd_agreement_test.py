#!/usr/bin/python3
"""Real Pd against the embedded host on the scripts of an object's own tests.

Runs the object's test with a stand-in host that keeps every script it is given
(the test must pass, on lyr-host), then runs each script in Pd (lyr-pd-host) and,
in lyr-host, the same script with its numbers typed as Pd delivers them (a lone
number is a float message; in lists and arguments an integral number that fits
32 bits is an int, any other a single-precision float). What leaves the outlets,
the console lines and the recorded signals must be the same, but for what Pd's
process does to every float: denormal numbers are flushed to zero.

usage: pd_agreement_test.py [--clock-aligned] LYR_HOST MODULE_DIR PD_DIR TEST [MAX_CASES]

Pd runs a clock before the signal block that holds its time, the embedded host
after the vectors that start before it: a clock that does not fall on a block
boundary sees one block less in Pd. --clock-aligned runs every script at a sample
rate of 1000 times the block size (64 or the script's larger vector size), where
every whole millisecond is a boundary, so that the two must agree exactly.
A script in which a lyr.rlg draws without a seed is compared with its numbers
left out. Scripts that use "disable" are left out (Pd has no disabled flag); at most
MAX_CASES scripts run in Pd, spread evenly over those the test made."""
import json
import math
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from pd_numbers import pd_typed, seeded, with_recordings  # noqa: E402

ARGS = [a for a in sys.argv[1:] if a != "--clock-aligned"]
CLOCK_ALIGNED = len(ARGS) < len(sys.argv) - 1
HOST, MODULES, PD_DIR, TEST = (os.path.abspath(a) for a in ARGS[:4])
MAX_CASES = int(ARGS[4]) if len(ARGS) > 4 else 1000
SMALLEST_NORMAL = 2.0 ** -126


def normal(word):
    try:
        v = float(word)
    except ValueError:
        return word
    if math.isnan(v):
        return "nan"  # the sign of a NaN is not settled
    if v != 0 and abs(v) < SMALLEST_NORMAL:
        return "0"
    return "%.9g" % v


def normal_lines(lines):
    out = []
    for line in lines:
        if line.startswith('post: audio source "'):
            continue  # lyr-host about its own input (a sound file at another rate), not an object's line
        if line.startswith("post: "):
            out.append(line)
        else:
            words = line.split(" ")
            out.append(" ".join(words[:2] + [normal(w) for w in words[2:]]))
    return out


def shape(lines):
    """The lines with every number replaced: what an unseeded draw must still agree on."""
    return [" ".join("#" if normal(w) != w or w[:1].isdigit() else w for w in line.split(" ")) for line in lines]


def run(command, script):
    return subprocess.run(command, input=script, text=True, capture_output=True, timeout=600)


def main():
    failures = []
    with tempfile.TemporaryDirectory(prefix="lyr-agree-") as folder:
        record = os.path.join(folder, "cases")
        os.makedirs(record)
        env = dict(os.environ, LYR_REAL_HOST=HOST, LYR_RECORD_DIR=record)
        done = subprocess.run([sys.executable, TEST, os.path.join(HERE, "record-host"), MODULES], env=env,
                              capture_output=True, text=True, timeout=1200)
        if done.returncode != 0:
            sys.exit("%s failed on lyr-host:\n%s%s" % (TEST, done.stdout, done.stderr))
        cases = sorted(f for f in os.listdir(record) if f.endswith(".json"))
        usable, skipped = [], 0
        for name in cases:
            with open(os.path.join(record, name)) as f:
                case = json.load(f)
            if any(line.split("#", 1)[0].split()[:1] == ["disable"] for line in case["script"].splitlines()):
                skipped += 1
            else:
                usable.append((name, case))
        if len(usable) > MAX_CASES:
            step = len(usable) / MAX_CASES
            usable = [usable[int(i * step)] for i in range(MAX_CASES)]
        pd_env = dict(os.environ, LYR_HOST=HOST)
        for name, case in usable:
            if CLOCK_ALIGNED:
                options = dict(zip(case["options"][::2], case["options"][1::2]))
                options["--sr"] = str(1000 * max(64, int(options.get("--vs", "64"))))
                case["options"] = [w for item in options.items() for w in item]
            pd_script, pd_files = with_recordings(case["script"], folder, name + "-pd")
            host_script, host_files = with_recordings(pd_typed(case["script"]), folder, name + "-host")
            got = subprocess.run([os.path.join(HERE, "lyr-pd-host"), "--modules", PD_DIR] + case["options"],
                                 input=pd_script, text=True, capture_output=True, timeout=600, env=pd_env)
            want = run([HOST, "--modules", MODULES] + case["options"], host_script)
            label = "%s %s" % (name, " ".join(case["options"]))
            if (got.returncode == 0) != (want.returncode == 0):
                failures.append("%s: Pd exit %d, lyr-host exit %d\n%s%s" % (label, got.returncode, want.returncode,
                                                                           got.stderr, want.stderr))
                continue
            if want.returncode != 0:
                continue  # a script both refuse
            a, b = normal_lines(got.stdout.splitlines()), normal_lines(want.stdout.splitlines())
            if not seeded(case["script"]):
                a, b = shape(a), shape(b)
            if a != b:
                diff = next(i for i in range(min(len(a), len(b)) + 1) if i >= min(len(a), len(b)) or a[i] != b[i])
                failures.append("%s: %d lines in Pd, %d in lyr-host; first difference at line %d:\n  Pd:       %s\n"
                                "  lyr-host: %s\nscript:\n%s" % (label, len(a), len(b), diff + 1,
                                                                 a[diff] if diff < len(a) else "(none)",
                                                                 b[diff] if diff < len(b) else "(none)",
                                                                 host_script[:2000]))
                continue
            for p, h in zip(pd_files, host_files):
                x = [normal(v) for v in open(p).read().split()]
                y = [normal(v) for v in open(h).read().split()]
                if x != y:
                    bad = [i for i in range(min(len(x), len(y))) if x[i] != y[i]]
                    failures.append("%s: recording %s: %d samples in Pd, %d in lyr-host, %d differ (first at %s)"
                                    % (label, os.path.basename(p), len(x), len(y), len(bad), bad[:1]))
    if failures:
        print("\n".join(failures[:10]))
        print("%d of %d scripts disagree" % (len(failures), len(usable)))
        sys.exit(1)
    print("ok: %d scripts agree (%d made by the test, %d use disable)" % (len(usable), len(cases), skipped))


main()
