"""The lyr-host runner: script commands, output lines, errors, --describe."""
import subprocess
import sys
import tempfile
import os

HOST, MODULES = sys.argv[1], sys.argv[2]
failures = []


def run(script, *args):
    p = subprocess.run([HOST, "--modules", MODULES, *args], input=script, capture_output=True, text=True, timeout=30)
    return p.returncode, p.stdout.splitlines(), p.stderr


def check(name, got, want):
    if got != want:
        failures.append(f"{name}:\n  got  {got!r}\n  want {want!r}")


# Messages typed as in a message box, and the banner and echoes in order.
code, out, err = run("""
new p lyr.probe~ 2   # a comment
p 3
p:1 3.
p -1e3
p 1 2 foo
p list 4
p half 1
p bang
""")
check("typing", (code, out), (0, [
    "post: lyr.probe~ : by the lyr authors",
    "post: lyr : analysis and data objects",
    "p:3 int 0 3",
    "p:3 int 1 3",
    "p:3 int 0 -1000",
    "p:3 list 1 2 foo",
    "p:3 list 4",
    "p:2 float 0.5",
    "p:3 bang",
]))

# Clocks in logical time and a recorded signal outlet.
with tempfile.TemporaryDirectory() as tmp:
    path = os.path.join(tmp, "out.txt")
    code, out, err = run(f"""
new p lyr.probe~ 2
audio p dc:0.25
record p:0 {path}
dsp on
p every 5
run 12ms
run 64smp
dsp off
""", "--sr", "6400", "--vs", "32")
    check("clock", (code, out[2:]), (0, ["p:1 int 1", "p:1 int 2", "p:1 int 3", "p:1 int 4"]))
    with open(path) as f:
        samples = [float(v) for v in f.read().split()]
    # 12 ms at 6400 Hz is 76.8 samples: vectors at 0, 32 and 64; then two more.
    check("record", samples, [0.5] * (5 * 32))

# Floats print as the shortest text that reads back to the same 32-bit float, laid
# out as "%g" lays it out (plain from 1e-4 up to 1e9, else with an exponent).
# Oracle: numpy's shortest round-trip digits of each float32.
import numpy as np


def shortest_digits(f):
    mantissa, exponent = np.format_float_scientific(f, unique=True).split("e")
    return mantissa.lstrip("-").replace(".", "").rstrip("0") or "0", int(exponent)


rng = np.random.default_rng(4)
values = np.concatenate([
    rng.standard_normal(400).astype(np.float32) * np.float32(10.0) ** rng.integers(-12, 13, 400).astype(np.float32),
    np.array([0.1, 1e-4, 9.9999e-5, 1e-5, 123456789, 1e9, 999999936, 100000, 16777216, 3.4028235e38, 1.4e-45,
              -0.0, 0.5, 2.35482], dtype=np.float32),
])
values = values[np.isfinite(values)]
code, out, err = run("new p lyr.probe~\n" + "".join("p 0 %r\n" % float(v) for v in values))
echoed = [line.split()[3] for line in out if line.startswith("p:3 list")]
check("float count", (code, len(echoed)), (0, len(values)))
for text, v in zip(echoed, values):
    digits, exponent = shortest_digits(v)
    plain = "e" not in text
    ok = (np.float32(text) == v and str(np.float32(text)) == str(v)
          and (text.lstrip("-").replace(".", "").lstrip("0").split("e")[0] or "0") in (digits, digits.ljust(exponent + 1, "0"))
          and plain == (-4 <= exponent < 9))
    if not ok:
        failures.append(f"float {v!r} printed as {text!r} (shortest digits {digits}, exponent {exponent})")

# A recording to a .wav file is a 32-bit float WAV at the runner's rate; --quiet is accepted.
from scipy.io import wavfile
with tempfile.TemporaryDirectory() as tmp:
    path = os.path.join(tmp, "out.wav")
    code, out, err = run(f"new p lyr.probe~ 2\naudio p sine:100:0.5\nrecord p:0 {path}\ndsp on\nrun 1000smp\n",
                         "--sr", "8000", "--quiet")
    rate, samples = wavfile.read(path)
    want = (np.float32(0.5) * np.sin(2 * np.pi * 100 * np.arange(1024) / 8000)).astype(np.float32) * np.float32(2)
    check("wav record", (code, err, rate, samples.dtype.name, len(samples)), (0, "", 8000, "float32", 1024))
    check("wav values", np.abs(samples - want).max() <= 1e-6, True)

# Bad lines stop the script with the line number.
for script, fragment in [
    ("new x lyr.nothing\n", "line 1: unknown class"),
    ("\nnew p lyr.probe~\nq 1\n", "line 3: unknown object \"q\""),
    ("new p lyr.probe~\nrun soon\n", "line 2: bad duration"),
    ("new p lyr.probe~\nconnect p q\n", "line 2: expected NAME:NUMBER"),
    ("new p lyr.probe~\np:5 1\n", "line 2: p has no inlet 5"),
    ("new p lyr.probe~\nnew p lyr.probe~\n", "line 2: the name \"p\" is taken"),
    ("new p lyr.probe~\naudio p /no/such/file.flac\n", "line 2: audio source"),
    ("new p lyr.probe~\nrecord p:0 /no/such/dir/out.wav\n", "line 2: cannot write"),
]:
    code, out, err = run(script)
    check(f"error {script!r}", (code != 0, fragment in err), (True, True))

# Numbers outside what their use allows are bad lines too: a duration that is not
# finite never ends (or makes logical time NaN), and a count or seed beyond the
# integer range cannot be converted.
for script, fragment in [
    ("run infms\n", "line 1: bad duration \"infms\""),
    ("run nanms\n", "line 1: bad duration \"nanms\""),
    ("run -5ms\n", "line 1: bad duration \"-5ms\""),
    ("run infsmp\n", "line 1: bad duration \"infsmp\""),
    ("run 1e30smp\n", "line 1: duration \"1e30smp\" is out of range"),
    ("run 10ms\nrun 1e300ms\n", "line 2: logical time would pass 1e12 ms"),
    ("new p lyr.probe~\naudio p noise:-1\n", "line 2: bad seed \"-1\""),
    ("new p lyr.probe~\naudio p noise:1e30\n", "line 2: bad seed \"1e30\""),
    ("new p lyr.probe~\naudio p noise:2.5\n", "line 2: bad seed \"2.5\""),
    ("new p lyr.probe~\nrecord p:4294967296 out.txt\n", "line 2: bad port number"),
]:
    code, out, err = run(script)
    check(f"refused {script!r}", (code, fragment in err), (1, True))

for args, fragment in [
    (["--sr", "inf"], "the sample rate must be a number from 1 to 1e+07, not \"inf\""),
    (["--sr", "nan"], "the sample rate must be"),
    (["--sr", "0"], "the sample rate must be"),
    (["--sr", "44.1k"], "the sample rate must be"),
    (["--vs", "0"], "the vector size must be a whole number from 1 to 1048576, not \"0\""),
    (["--vs", "99999999999"], "the vector size must be"),
    (["--vs", "64.5"], "the vector size must be"),
]:
    code, out, err = run("", *args)
    check(f"refused {args}", (code, fragment in err), (2, True))

# Seeds in digits up to 2^64 - 1, or as a whole number text, are taken.
noise = "new p lyr.probe~\naudio p noise:{}\nrecord p:0 {}\ndsp on\nrun 64smp\n"
with tempfile.TemporaryDirectory() as tmp:
    got = {}
    for seed in ["7", "7.", "7e0", "18446744073709551615"]:
        path = os.path.join(tmp, "n.txt")
        code, out, err = run(noise.format(seed, path))
        check(f"seed {seed}", (code, err), (0, ""))
        with open(path) as f:
            got[seed] = f.read()
    check("seed 7 in three spellings", got["7"] == got["7."] == got["7e0"] != got["18446744073709551615"], True)

# An outlet connected twice into its own object: the depth limit stops the whole
# cascade, with one console line, instead of 2^256 deliveries.
code, out, err = run("new a lyr.smooth\nconnect a:0 a:0\nconnect a:0 a:0\na 1\na 2\n")
overflow = "post: stack overflow: a message loop was stopped"
check("fan-out loop", (code, out.count(overflow), len(out) < 1000), (0, 2, True))

code, out, err = run("", "--describe", "lyr.probe~")
check("describe", (code, "inlet 1 \"Right\"" in out, "attribute \"range\" float32[2] offset" in "\n".join(out)), (0, True, True))

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("runner: all checks passed")
