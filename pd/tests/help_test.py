"""Every help patch opens in Pd in batch mode and runs for two seconds of logical
time with the audio chain on: no box may fail to create, no "error:" line may come.
Then every message box wired straight into the documented object is sent to it, in
the patch's order, through lyr-pd-host: none may be refused.

usage: help_test.py [--open-only] PD_DIR (the build's Pd folder, where the help patches lie)
--open-only leaves out the messages through lyr-pd-host (which needs lyr-host and its modules)."""
import glob
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
PD = os.environ.get("LYR_PD", "pd")
OPEN_ONLY = "--open-only" in sys.argv[1:]
FOLDER = os.path.abspath([a for a in sys.argv[1:] if a != "--open-only"][0])
# The build's class list: LYR_CLASS_LIST where the folder is not a build's (an installed copy).
CLASSES = open(os.environ.get("LYR_CLASS_LIST") or os.path.join(os.path.dirname(FOLDER), "classes.txt")).read().split()
BAD = ("couldn't create", "error:", "Error in", "connection failed", "bad arguments", "no method", "warning:", "stack overflow")

RUNNER = """#N canvas 0 0 300 200 10;
#X obj 10 10 loadbang;
#X msg 10 40 \\; pd dsp 1;
#X obj 100 40 delay 2000;
#X msg 100 70 \\; pd quit;
#X connect 0 0 1 0;
#X connect 0 0 2 0;
#X connect 2 0 3 0;
"""


def records(path):
    """The patch's top-level records (#X obj/msg ...), subpatch contents left out, with their indices."""
    text = open(path).read()
    out, depth, index = [], 0, 0
    for record in re.split(r"(?<!\\);\s*\n", text):
        record = record.strip()
        if record.startswith("#N canvas"):
            depth += 1
            continue
        if record.startswith("#X restore"):
            depth -= 1
            if depth == 1:
                out.append((index, record))
                index += 1
            continue
        if depth == 1 and record.startswith("#X ") and not record.startswith("#X connect") \
                and not record.startswith("#X coords") and not record.startswith("#X array"):
            out.append((index, record))
            index += 1
        elif depth == 1 and record.startswith("#X connect"):
            out.append((None, record))
    return out


def messages_into(path, class_name):
    """The documented object's box text and, in patch order, (inlet, content) of every message box wired into it,
    straight or through a [s NAME] and the [r NAME] wired into it."""
    recs = records(path)
    boxes = {i: r for i, r in recs if i is not None}
    candidates = [i for i, r in boxes.items() if r.startswith("#X obj") and r.split()[4:5] == [class_name]]
    if not candidates:
        return None, []
    cords = [tuple(int(w) for w in r.split()[2:6]) for _, r in recs if r.startswith("#X connect")]

    def name_of(i, kinds):  # the name of a [s NAME] or [r NAME] box, else None
        w = boxes[i].split()
        return w[5] if w[:2] == ["#X", "obj"] and len(w) == 6 and w[4] in kinds else None

    def sends_into(target):
        sends = []
        for a, _, b, inlet in cords:
            if b != target:
                continue
            sources = [a]
            received = name_of(a, ("r", "receive"))
            if received:
                senders = [s for s in boxes if name_of(s, ("s", "send")) == received]
                sources = [m for m, _, s, _ in cords if s in senders]
            for m in sources:
                if boxes[m].startswith("#X msg"):
                    content = " ".join(boxes[m].split()[4:]).replace("\\,", ",")
                    for part in content.split(","):
                        if part.strip():
                            sends.append((m, inlet, part.strip()))
        return sends
    target = max(candidates, key=lambda c: len(sends_into(c)))  # the documented box: the one the patch feeds most
    words = boxes[target].split()[4:]
    sends = sends_into(target)
    sends.sort()
    return " ".join(words), [(inlet, text) for _, inlet, text in sends]


failures = []
with tempfile.TemporaryDirectory(prefix="lyr-pd-help-") as tmp:
    runner = os.path.join(tmp, "runner.pd")
    with open(runner, "w") as f:
        f.write(RUNNER)
    # The overview patch opens cleanly, and each of its message boxes opens the help
    # patch of its object: a copy beside it (its opener looks in its own folder), with
    # a [loadbang] wired to every message box, must open every object's help patch.
    overview = os.path.join(FOLDER, "lyr-help.pd")
    clicked = os.path.join(FOLDER, ".lyr-help-clicked.pd")
    try:
        with open(overview) as f:
            text = f.read()
        top = [(i, r) for i, r in records(overview) if i is not None]
        boxes = [i for i, r in top if r.startswith("#X msg")]
        with open(clicked, "w") as f:
            # Later, a message to each help patch's window: Pd reports "no such object"
            # for a window that is not open.
            f.write(text + "#X obj 600 10 loadbang;\n#X obj 600 40 delay 10;\n#X msg 600 70 %s;\n"
                    % "".join(" \\; pd-%s-help.pd dirty 0" % c for c in CLASSES)
                    + "".join("#X connect %d 0 %d 0;\n" % (len(top), b) for b in boxes)
                    + "#X connect %d 0 %d 0;\n#X connect %d 0 %d 0;\n" % (len(top), len(top) + 1,
                                                                          len(top) + 1, len(top) + 2))
        done = subprocess.run([PD, "-nrt", "-nogui", "-noprefs", "-nosound", "-batch",
                               "-open", clicked, "-open", runner], capture_output=True, text=True, timeout=60)
    finally:
        if os.path.exists(clicked):
            os.remove(clicked)
    bad = [l for l in done.stderr.splitlines() if any(b in l for b in BAD)]
    opened = [c for c in CLASSES if "%s : by the lyr authors" % c in done.stderr]
    if done.returncode != 0 or bad or sorted(opened) != sorted(CLASSES) or len(boxes) != len(CLASSES):
        failures.append("lyr-help.pd: exit %d %s; its %d boxes opened the help of %s"
                        % (done.returncode, bad[:5], len(boxes), opened))
    else:
        print("lyr-help.pd: opens cleanly; its %d boxes open the help of every object" % len(boxes))
    for class_name in CLASSES:
        help_patch = os.path.join(FOLDER, class_name + "-help.pd")
        if not os.path.exists(help_patch):
            failures.append("%s: no help patch" % class_name)
            continue
        done = subprocess.run([PD, "-nrt", "-nogui", "-noprefs", "-nosound", "-batch", "-path", FOLDER,
                               "-open", help_patch, "-open", runner], capture_output=True, text=True, timeout=60)
        bad = [l for l in done.stderr.splitlines() if any(b in l for b in BAD)]
        if done.returncode != 0 or bad:
            failures.append("%s: exit %d %s" % (class_name, done.returncode, bad[:5]))
        if OPEN_ONLY:
            if not bad and done.returncode == 0:
                print("%s: opens cleanly" % class_name)
            continue
        box, sends = messages_into(help_patch, class_name)
        if not box or not sends:
            failures.append("%s: the help patch wires no message box into [%s]" % (class_name, class_name))
            continue
        script = "new x %s\n" % box
        script += "".join("x:%d %s\n" % (inlet, text) for inlet, text in sends if not text.startswith(";"))
        ran = subprocess.run([os.path.join(HERE, "lyr-pd-host"), "--modules", FOLDER], input=script, text=True,
                             capture_output=True, timeout=120)
        refused = [l for l in ran.stdout.splitlines() if "doesn't understand" in l]
        if ran.returncode != 0 or refused:
            failures.append("%s: its messages in Pd: exit %d %s %s" % (class_name, ran.returncode, refused,
                                                                     ran.stderr[-500:]))
        else:
            print("%s: opens cleanly; %d messages taken" % (class_name, len(sends)))
if failures:
    print("\n".join(failures))
    sys.exit(1)
