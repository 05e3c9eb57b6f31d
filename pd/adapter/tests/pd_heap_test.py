"""No heap call on the message path in real Pd, in steady state: Pd runs a patch
with a library preloaded that counts malloc, calloc and realloc. Every class of the
build gets every message its description lists (each public method on every inlet,
each attribute set to its default), each message many times in a row after one of
its own; then a lyr.spectrum~ polled every 3 ms feeds lyr.average -> lyr.smooth ->
lyr.statistic with the signal chain on. The patch runs twice, the second time with
more repeats of every message and a longer run of the chain: the two counts must
be equal.

usage: pd_heap_test.py LYR_HOST PD_DIR CLASS_LIST COUNTER_LIBRARY"""
import os
import subprocess
import sys
import tempfile

HOST, PD_DIR, CLASS_LIST, COUNTER = sys.argv[1:5]
PD = os.environ.get("LYR_PD", "pd")


def describe(class_name):
    done = subprocess.run([HOST, "--describe", class_name], capture_output=True, text=True, timeout=60)
    if done.returncode != 0:
        sys.exit("lyr-host --describe %s failed:\n%s" % (class_name, done.stderr))
    return done.stdout


def messages_for(description):
    """(inlet, message box text) for every public method on every inlet and each attribute's default."""
    methods, attributes, inlets = [], [], 0
    for line in description.splitlines():
        words = line.split()
        if not words:
            continue
        if words[0] == "method" and words[2] != "private":
            methods.append((words[1].strip('"'), words[2]))
        elif words[0] == "inlet":
            inlets += 1
        elif words[0] == "attribute":
            attributes.append([words[1].strip('"'), None])
        elif words[0] == "default" and attributes:
            attributes[-1][1] = line.split('"')[1] if '"' in line else None
    out = []
    for inlet in range(inlets):
        for name, kind in methods:
            if name == "int":
                out.append((inlet, "3"))
            elif name == "float":
                out.append((inlet, "2.5"))
            elif name == "list":
                out.append((inlet, "list " + " ".join("%g" % (0.5 + 0.25 * i) for i in range(512))))
            elif kind == "none":
                out.append((inlet, name))
            else:
                out.append((inlet, name + " 5"))
    for name, value in attributes:
        if value and all(w.replace(".", "", 1).lstrip("-").isdigit() for w in value.split()):
            out.append((0, name + " " + value))
    return out


def patch(classes, repeats, run_ms):
    boxes, lines = [], []

    def add(text):
        boxes.append(text)
        return len(boxes) - 1

    storms = []  # (class object, inlet, text)
    for c in classes:
        obj = add("obj 10 10 " + c)
        storms += [(obj, inlet, text) for inlet, text in messages_for(describe(c))]
    load = add("obj 10 10 loadbang")
    trigger = add("obj 10 40 t " + " ".join(["b"] * (len(storms) + 1)))
    lines.append((load, 0, trigger, 0))
    for k, (obj, inlet, text) in enumerate(storms):
        count = add("msg 10 70 %d" % (repeats + 1))  # one to start the stream, then the repeats
        loop = add("obj 10 100 until")
        message = add("msg 10 130 " + text)
        lines += [(trigger, k + 1, count, 0), (count, 0, loop, 0), (loop, 0, message, 0), (message, 0, obj, inlet)]
    # Last (Pd's trigger fires right to left): the chain runs, then Pd quits.
    noise = add("obj 10 160 noise~")
    chain = [add("obj 10 190 lyr.spectrum~ 1024 4 @interval 3"), add("obj 10 220 lyr.average"),
             add("obj 10 250 lyr.smooth"), add("obj 10 280 lyr.statistic")]
    lines.append((noise, 0, chain[0], 0))
    lines += [(a, 0, b, 0) for a, b in zip(chain, chain[1:])]
    dsp = add("msg 10 310 \\; pd dsp 1")
    wait = add("obj 10 340 delay %d" % run_ms)
    quit_box = add("msg 10 370 \\; pd quit")
    lines += [(trigger, 0, dsp, 0), (trigger, 0, wait, 0), (wait, 0, quit_box, 0)]
    text = "#N canvas 0 0 800 600 10;\n" + "".join("#X %s;\n" % b for b in boxes)
    return text + "".join("#X connect %d %d %d %d;\n" % line for line in lines)


def heap_calls(folder, classes, repeats, run_ms):
    path = os.path.join(folder, "storm%d.pd" % repeats)
    with open(path, "w") as f:
        f.write(patch(classes, repeats, run_ms))
    count_file = os.path.join(folder, "count%d" % repeats)
    env = dict(os.environ, LD_PRELOAD=COUNTER, LYR_HEAP_COUNT_FILE=count_file)
    done = subprocess.run([PD, "-batch", "-nrt", "-noprefs", "-nosound", "-nomidi", "-path", PD_DIR, "-open", path],
                          capture_output=True, text=True, env=env, timeout=600)
    problems = [line for line in done.stderr.splitlines() if "error" in line or "couldn't create" in line]
    if done.returncode != 0 or problems:
        sys.exit("pd failed (%d):\n%s" % (done.returncode, done.stderr[-4000:]))
    with open(count_file) as f:
        return int(f.read())


with open(CLASS_LIST) as f:
    classes = [line.strip() for line in f if line.strip()]
if not classes:
    sys.exit("no classes in " + CLASS_LIST)
with tempfile.TemporaryDirectory() as folder:
    short = heap_calls(folder, classes, 1, 1000)
    long = heap_calls(folder, classes, 21, 4000)
print("heap calls: %d with 1 repeat and 1 s of the chain, %d with 21 repeats and 4 s" % (short, long))
if short <= 0:
    sys.exit("the counter counted nothing")
if long != short:
    sys.exit("%d heap calls in 20 more repeats of every message and 3 s more of the chain" % (long - short))
