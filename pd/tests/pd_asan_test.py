"""Creating and deleting every object in a running Pd, under AddressSanitizer: the
externals of a sanitizer build in pd with the sanitizer runtime preloaded. Three
rounds: all eight objects are made (with creation and attribute arguments), fed
(signals and messages on every inlet), run with the chain on and deleted while it
runs. Any sanitizer report, a leak at exit included, fails.

usage: pd_asan_test.py LYR_HOST PD_DIR ASAN_RUNTIME"""
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
HOST, PD_DIR, RUNTIME = sys.argv[1:4]

ROUND = """new s lyr.spectrum~ 1024 2 @interval 5 @logfreq 1 @resize 1
new c lyr.centroid~ 512 4 @logamp 1
new d lyr.distance @mode 2
new a lyr.average @size 4 @mode 1
new m lyr.smooth @size 3
new r lyr.rlg @size 20 @mode 1
new g lyr.gaussian 2 5
new t lyr.statistic
audio s noise:{n}
audio c sine:440
dsp on
s domain 100 8000
s smooth 3
d:1 1 1 2 3
d:1 2 4 4 4 4 4
d weights 1 2 1
d 1 2 3
d order 3
a 1 2 3
a 4 5 6
m 1 2
m size 8
m 3 4
r seed 5
r:1 0 1
r:2 10
r bang
g 5
g:1 3
g:2 1
g 2.5
t 1 2 3 4 5
t bang
run 100ms
free s
free c
run 10ms
free d
free a
free m
free r
free g
free t
run 10ms
"""
# Every class the build makes is in the round: a new class without its lines fails here.
CLASSES = open(os.path.join(os.path.dirname(os.path.abspath(PD_DIR)), "classes.txt")).read().split()
missing = [c for c in CLASSES if not any(line.split()[2:3] == [c] for line in ROUND.splitlines() if line.startswith("new "))]
if missing:
    sys.exit("the round makes no " + ", ".join(missing))

script = "".join(ROUND.format(n=n) for n in range(1, 4)) + "dsp off\n"
with tempfile.NamedTemporaryFile("w", suffix=".supp") as suppressions:
    # Pd keeps the graph stubs of the runner's subpatches to the end (gstub_new is Pd's
    # own, never called by an external): the one leak that is not ours. Full stacks, so
    # that the suppression sees that frame and a leak of ours shows its own.
    suppressions.write("leak:gstub_new\n")
    suppressions.flush()
    env = dict(os.environ, LYR_HOST=HOST, LYR_PD_PRELOAD=RUNTIME,
               ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:fast_unwind_on_malloc=0",
               LSAN_OPTIONS="suppressions=" + suppressions.name, UBSAN_OPTIONS="print_stacktrace=1")
    done = subprocess.run([os.path.join(HERE, "lyr-pd-host"), "--modules", PD_DIR], input=script, text=True,
                          capture_output=True, env=env, timeout=600)
if done.returncode != 0:
    sys.exit("pd under the sanitizer failed:\n" + done.stderr[-6000:])
lines = done.stdout.splitlines()
for name in "sdamrgt":  # each object answered in every round
    count = sum(1 for line in lines if line.startswith(name + ":"))
    if count < 3:
        sys.exit("%s answered %d times in three rounds:\n%s" % (name, count, done.stdout[-3000:]))
print("ok: %d lines, three rounds of eight objects made and deleted, no sanitizer report" % len(lines))
