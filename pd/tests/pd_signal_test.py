"""The two signal objects fed by Pd's own osc~ and noise~, at 44.1 and 48 kHz, with
Pd's 64-sample block and inside [block~ 256]. The object's input is recorded beside
it with [tabwrite~] and played to the embedded host at the same rate and vector size:
lyr.centroid~ must write the same samples in both hosts; every list lyr.spectrum~
sends in Pd must be one the embedded host sends (Pd runs a clock before the block
that holds its time, so a list may come a tick apart; the polling interval is kept
shorter than a frame's hop, so that no frame is overwritten before it is sent), and
for a sine its peak must be the sine's bin, and a linear centroid near its frequency.

usage: pd_signal_test.py LYR_HOST PD_DIR"""
import importlib.machinery
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
HOST, PD_DIR = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
runner = importlib.machinery.SourceFileLoader("lyr_pd_host", os.path.join(HERE, "lyr-pd-host")).load_module()

LENGTH = 16384  # samples analysed in each case

# class and arguments, Pd source, sample rate, block size
CASES = [
    ("lyr.centroid~ 1024 2", "osc~ 1000", 44100, 64),
    ("lyr.centroid~ 1024 4", "noise~", 48000, 256),
    ("lyr.centroid~ 512 2 @logamp 1", "osc~ 3000", 48000, 64),
    ("lyr.spectrum~ 1024 2 @smooth 1 @logamp 0", "osc~ 1000", 48000, 64),
    ("lyr.spectrum~ 512 2 @smooth 1 @logamp 1", "noise~", 44100, 256),
    ("lyr.spectrum~ 1024 4 @smooth 1 @logamp 0 @interval 5", "osc~ 2500", 44100, 256),
]


def patch(folder, obj, source, vs):
    """[pd sig] holds the source, the object and the recorders; the main patch starts
    the chain and both recorders at once, and writes them out after LENGTH samples."""
    signal_object = obj.split()[0]
    sub = [
        "#N canvas 0 0 600 400 sig 0;",
        "#X obj 10 10 %s;" % source,                      # 0
        "#X obj 10 60 %s;" % obj,                         # 1
        "#X obj 300 10 block~ %d;" % vs,                  # 2
        "#X obj 200 60 tabwrite~ lyrin;",                 # 3
        "#X obj 200 10 r lyrgo;",                         # 4
        "#X obj 10 120 tabwrite~ lyrout;" if signal_object == "lyr.centroid~" else
        "#X obj 10 120 lyrcap s:0;",                      # 5
        "#X connect 0 0 1 0;",
        "#X connect 0 0 3 0;",
        "#X connect 4 0 3 0;",
        "#X connect 1 0 5 0;",
    ]
    if signal_object == "lyr.centroid~":
        sub.append("#X connect 4 0 5 0;")
    main = [
        "#N canvas 0 0 600 400 10;",
        "#X obj 10 10 loadbang;",                                         # 0
        "#X obj 10 40 t b b b;",                                          # 1
        "#X msg 200 40 \\; lyrgo bang \\; pd dsp 1;",                      # 2
        # Pd loses its first tick: after LENGTH and one tick, LENGTH samples have run.
        "#X obj 10 70 delay %d 1 samp;" % (LENGTH + 64),                  # 3
        "#X msg 10 100 write -wave -bytes 4 -rate %%d in.wav lyrin \\, write -wave -bytes 4 -rate %%d out.wav lyrout;",
        "#X obj 10 130 soundfiler;",                                      # 5
        "#X msg 10 160 \\; pd quit;",                                     # 6
        "#X obj 300 100 table lyrin %d;" % LENGTH,                        # 7
        "#X obj 300 130 table lyrout %d;" % LENGTH,                       # 8
    ] + sub + [
        "#X restore 300 10 pd sig;",                                      # 9
        "#X obj 10 100 t b b;",                                           # 10
        "#X connect 0 0 1 0;",
        "#X connect 1 2 2 0;",
        "#X connect 1 1 3 0;",
        "#X connect 3 0 10 0;",
        "#X connect 10 1 4 0;",
        "#X connect 4 0 5 0;",
        "#X connect 10 0 6 0;",
    ]
    with open(os.path.join(folder, "lyrcap.pd"), "w") as f:
        f.write(runner.CAPTURE)
    return main


def run_pd(folder, obj, source, sr, vs):
    lines = patch(folder, obj, source, vs)
    lines[5] = lines[5].replace("%%d", "%d" % sr)
    with open(os.path.join(folder, "case.pd"), "w") as f:
        f.write("\n".join(lines) + "\n")
    done = subprocess.run([runner.PD, "-nrt", "-nogui", "-noprefs", "-nosound", "-batch", "-r", str(sr),
                           "-path", PD_DIR, "-path", folder, "-open", os.path.join(folder, "case.pd")],
                          capture_output=True, text=True, timeout=120, cwd=folder)
    bad = [l for l in done.stderr.splitlines() if not l.startswith(folder) and any(f in l for f in runner.FAILURES)]
    if done.returncode != 0 or bad:
        raise AssertionError("pd failed (exit %d): %s" % (done.returncode, bad))
    lists = [[float(w) for w in l.split()[2:]] for l in done.stderr.splitlines() if l.startswith("lyr: s:0")]
    return runner.read_float_wav(os.path.join(folder, "in.wav"))[:LENGTH], lists, folder


def run_host(folder, obj, sr, vs, length=LENGTH):
    name = "c" if obj.startswith("lyr.centroid~") else "s"
    script = "new %s %s\naudio %s %s\n" % (name, obj, name, os.path.join(folder, "in.wav"))
    if name == "c":
        script += "record c:0 %s\n" % os.path.join(folder, "host.txt")
    script += "dsp on\nrun %dsmp\n" % length
    done = subprocess.run([HOST, "--sr", str(sr), "--vs", str(vs)], input=script, text=True, capture_output=True,
                          timeout=120)
    if done.returncode != 0:
        raise AssertionError("lyr-host failed: " + done.stderr)
    if name == "c":
        return [float(v) for v in open(os.path.join(folder, "host.txt")).read().split()]
    return [[float(w) for w in l.split()[2:]] for l in done.stdout.splitlines() if l.startswith("s:0 list")]


def check(obj, source, sr, vs):
    with tempfile.TemporaryDirectory(prefix="lyr-pd-signal-") as folder:
        samples, lists, _ = run_pd(folder, obj, source, sr, vs)
        if len(samples) < LENGTH or max(abs(s) for s in samples) == 0:
            raise AssertionError("the input was not recorded")
        host = run_host(folder, obj, sr, vs)
        if obj.startswith("lyr.centroid~"):
            out = runner.read_float_wav(os.path.join(folder, "out.wav"))[:LENGTH]
            differ = [i for i in range(LENGTH) if runner.single(out[i]) != runner.single(host[i])]
            if len(host) != LENGTH or differ:
                raise AssertionError("%d of %d samples differ from the embedded host, first at %s: %r against %r"
                                     % (len(differ), LENGTH, differ[:1], out[differ[0]] if differ else None,
                                        host[differ[0]] if differ else None))
            if source.startswith("osc~") and "@logamp 1" not in obj:
                f = float(source.split()[1])
                tail = out[LENGTH // 2:]
                if not all(abs(v - f) < 0.25 * f for v in tail):
                    raise AssertionError("centroid of a %g Hz sine: %g to %g" % (f, min(tail), max(tail)))
            return "%d samples equal" % LENGTH
        # Pd's last tick may come after lyr-host's run: every list lyr-host sends in a
        # longer run is a candidate.
        known = {tuple(runner.single(v) for v in l) for l in run_host(folder, obj, sr, vs, LENGTH + 4096)}
        strangers = [l for l in lists if tuple(runner.single(v) for v in l) not in known]
        if not lists or strangers or abs(len(lists) - len(host)) > 2:
            raise AssertionError("%d lists in Pd, %d in lyr-host, %d of Pd's not sent by lyr-host"
                                 % (len(lists), len(host), len(strangers)))
        if source.startswith("osc~"):
            f, n = float(source.split()[1]), int(obj.split()[1])
            want = round(f * n / sr)
            peaks = {max(range(len(l)), key=lambda k: l[k]) for l in lists}
            if peaks != {want}:
                raise AssertionError("peaks at bins %s, not %d" % (sorted(peaks), want))
        return "%d lists, each one lyr-host sends" % len(lists)


failures = []
for obj, source, sr, vs in CASES:
    label = "[%s] fed by [%s] at %d Hz, block %d" % (obj, source, sr, vs)
    try:
        print("%s: %s" % (label, check(obj, source, sr, vs)))
    except AssertionError as e:
        failures.append("%s: %s" % (label, e))
if failures:
    print("\n".join(failures))
    sys.exit(1)
