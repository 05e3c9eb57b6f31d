"""The externals of another architecture in that architecture's Pd, held against the
build machine's externals in its own Pd, on the scripts of the objects' own tests.

Each TEST is run with a stand-in host that keeps every script it is given (the test
must pass on lyr-host); at most MAX_CASES of those scripts, spread evenly, then run
through lyr-pd-host twice: with the build machine's pd (LYR_PD) and PD_DIR, and with
the other pd (LYR_OTHER_PD, e.g. a qemu-user wrapper) and OTHER_DIR. The console lines
and outlets must agree word for word, but for numbers, which agree when they differ by
at most 16 single-precision steps at the size of the largest number of the same
message: FFTW's codelets and the C library's logarithm round differently on each
architecture, and a sum that cancels keeps the rounding of its larger terms. A decibel
list is compared through the amplitudes it stands for (10^(dB/20)), since a bin near
silence has a decibel value made of rounding alone. Recordings are compared in the same
way, a recording as one message.

usage: pd_cross_test.py LYR_HOST MODULE_DIR PD_DIR OTHER_DIR MAX_CASES TEST..."""
import json
import math
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from pd_numbers import is_number, seeded, with_recordings  # noqa: E402

HOST, MODULES, PD_DIR, OTHER_DIR = (os.path.abspath(a) for a in sys.argv[1:5])
MAX_CASES = int(sys.argv[5])
TESTS = [os.path.abspath(a) for a in sys.argv[6:]]
OTHER_PD = os.environ["LYR_OTHER_PD"]
STEPS = 16
EPSILON = 2.0 ** -23  # one single-precision step at 1
NAN = {"-nan": "nan", "-NaN": "nan", "NaN": "nan"}  # the sign of a NaN is not settled


def numbers(words):
    return [float(w) for w in words if is_number(w)]


def decibels(values):
    """True for a message of decibel values: every value at most 0 dB plus the headroom
    the spectrum's scale has, and some far below 0."""
    return values and max(values) < 40 and min(values) < -60


def agree(a, b):
    """Whether two messages (word lists) agree within the rounding allowed."""
    a, b = ([NAN.get(w, w) for w in m] for m in (a, b))
    if len(a) != len(b):
        return False
    x, y = numbers(a), numbers(b)
    if [w for w in a if not is_number(w)] != [w for w in b if not is_number(w)] or len(x) != len(y):
        return False
    if decibels(x) and decibels(y):
        x = [10 ** (v / 20) for v in x]
        y = [10 ** (v / 20) for v in y]
    finite = [abs(v) for v in x + y if math.isfinite(v)]
    scale = max(finite) if finite else 0.0
    for p, q in zip(x, y):
        if math.isnan(p) or math.isnan(q):
            if not (math.isnan(p) and math.isnan(q)):
                return False
        elif math.isinf(p) or math.isinf(q):
            if p != q:
                return False
        elif abs(p - q) > STEPS * EPSILON * max(scale, 2.0 ** -126):
            return False
    return True


def run_pd(pd, folder, case, tmp, tag):
    script, files = with_recordings(case["script"], tmp, tag)
    done = subprocess.run([os.path.join(HERE, "lyr-pd-host"), "--modules", folder] + case["options"],
                          input=script, text=True, capture_output=True, timeout=900,
                          env=dict(os.environ, LYR_HOST=HOST, LYR_PD=pd))
    recordings = [open(f).read().split() if os.path.exists(f) else None for f in files]
    return done, recordings


def main():
    failures, compared = [], 0
    with tempfile.TemporaryDirectory(prefix="lyr-cross-") as tmp:
        for test in TESTS:
            record = os.path.join(tmp, os.path.basename(test) + "-cases")
            os.makedirs(record)
            env = dict(os.environ, LYR_REAL_HOST=HOST, LYR_RECORD_DIR=record)
            done = subprocess.run([sys.executable, test, os.path.join(HERE, "record-host"), MODULES], env=env,
                                  capture_output=True, text=True, timeout=1200)
            if done.returncode != 0:
                sys.exit("%s failed on lyr-host:\n%s%s" % (test, done.stdout[-2000:], done.stderr[-2000:]))
            cases = []
            for name in sorted(f for f in os.listdir(record) if f.endswith(".json")):
                with open(os.path.join(record, name)) as f:
                    case = json.load(f)
                # Pd has no disabled flag; an unseeded lyr.rlg differs from run to run.
                script = case["script"]
                if any(l.split("#", 1)[0].split()[:1] == ["disable"] for l in script.splitlines()) \
                        or not seeded(script):
                    continue
                cases.append((name, case))
            if len(cases) > MAX_CASES:
                step = len(cases) / MAX_CASES
                cases = [cases[int(i * step)] for i in range(MAX_CASES)]
            for name, case in cases:
                label = "%s %s" % (os.path.basename(test), name)
                here, here_rec = run_pd(os.environ.get("LYR_PD", "pd"), PD_DIR, case, tmp, name + "-here")
                other, other_rec = run_pd(OTHER_PD, OTHER_DIR, case, tmp, name + "-other")
                compared += 1
                if here.returncode != other.returncode:
                    failures.append("%s: exit %d here, %d in the other Pd\n%s" % (label, here.returncode,
                                                                                 other.returncode, other.stderr[-800:]))
                    continue
                a = [l.split(" ") for l in here.stdout.splitlines()]
                b = [l.split(" ") for l in other.stdout.splitlines()]
                bad = [i for i in range(max(len(a), len(b)))
                       if i >= len(a) or i >= len(b) or not agree(a[i], b[i])]
                if bad:
                    i = bad[0]
                    failures.append("%s: %d of %d lines differ; first, line %d:\n  here:  %s\n  other: %s"
                                    % (label, len(bad), max(len(a), len(b)), i + 1,
                                       " ".join(a[i])[:300] if i < len(a) else "(none)",
                                       " ".join(b[i])[:300] if i < len(b) else "(none)"))
                for k, (p, q) in enumerate(zip(here_rec, other_rec)):
                    if p is None or q is None or not agree(p, q):
                        failures.append("%s: recording %d differs" % (label, k))
            print("%s: %d scripts compared" % (os.path.basename(test), len(cases)))
    if failures:
        print("\n".join(failures[:10]))
        print("%d of %d scripts disagree" % (len(failures), compared))
        sys.exit(1)
    print("ok: %d scripts agree" % compared)


main()
