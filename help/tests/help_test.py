"""The help patchers open in lyr-host with every lyr.* box created, and clicking every
message box posts nothing; each shows every message and attribute of its class.

    help_test.py LYR_HOST HELP_DIR
"""
import json
import os
import re
import subprocess
import sys
import tempfile

HOST, HELP = sys.argv[1], sys.argv[2]
HERE = os.path.dirname(os.path.abspath(__file__))
CLASSES = open(os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(HOST))), "classes.txt")).read().split()
SUMMARY = re.compile(r": (\d+) objects, (\d+) message boxes clicked, \d+ lines, (\d+) subpatchers, \d+ skipped; "
                     r"(\d+) console lines$")
failures = []


def walk(patcher):
    """Every box of a patcher and its subpatchers."""
    for entry in patcher.get("boxes", []):
        yield entry["box"]
        if "patcher" in entry["box"]:
            yield from walk(entry["box"]["patcher"])


def named(patcher, prefix=""):
    """Every box with the name lyr-host gives its instance: SUB/ID inside a subpatcher."""
    for entry in patcher.get("boxes", []):
        box = entry["box"]
        yield prefix + box["id"], box
        if "patcher" in box:
            yield from named(box["patcher"], prefix + box["id"] + "/")


def open_file(path):
    p = subprocess.run([HOST, "--open", path], capture_output=True, text=True, timeout=120)
    return p.returncode, p.stdout.splitlines(), p.stderr.strip()


def user_messages(cls):
    """Selectors the class answers and its attribute names, from --describe."""
    out = subprocess.run([HOST, "--describe", cls], capture_output=True, text=True, check=True).stdout
    methods = re.findall(r'^method "([^"]+)" (\w+)$', out, re.M)
    attributes = re.findall(r'^attribute "([^"]+)"', out, re.M)
    return [m for m, kind in methods if kind != "private"], attributes


def is_number(word):
    try:
        float(word)
        return True
    except ValueError:
        return False


for cls in CLASSES:
    path = os.path.join(HELP, f"{cls}.maxhelp")
    if not os.path.exists(path):
        failures.append(f"{cls}: no help patcher")
        continue
    with open(path, encoding="utf-8") as f:
        boxes = list(walk(json.load(f)["patcher"]))
    ours = [b for b in boxes if b["maxclass"] == "newobj" and b.get("text", "").startswith("lyr.")]
    messages = [b.get("text", "") for b in boxes if b["maxclass"] == "message"]
    tabs = [b["text"] for b in boxes if b["maxclass"] == "newobj" and b.get("text", "").startswith("p ")]

    code, out, err = open_file(path)
    m = SUMMARY.search(err)
    if code != 0 or not m:
        failures.append(f"{cls}: exit {code}: {err}\n  " + "\n  ".join(l for l in out if l.startswith("post:")))
        continue
    created, clicked, subpatchers, posts = map(int, m.groups())
    if created != len(ours) or not ours or not all(b["text"].split()[0] == cls for b in ours):
        failures.append(f"{cls}: {created} instances for {len(ours)} lyr.* boxes: "
                        f"{sorted({b['text'].split()[0] for b in ours})}")
    if clicked != len(messages) or posts != 0:
        failures.append(f"{cls}: {clicked} of {len(messages)} message boxes clicked, {posts} console lines")
    if "p basic" not in tabs or "p ?" not in tabs:
        failures.append(f"{cls}: tabs {tabs}: no basic or ? tab")

    # Readable: in each tab no box covers another, and every box lies inside the window.
    for tab in (b for b in boxes if "patcher" in b):
        _, _, width, height = tab["patcher"]["rect"]
        rects = [(b["box"].get("text", b["box"]["maxclass"]), b["box"]["patching_rect"])
                 for b in tab["patcher"]["boxes"]]
        for i, (a, (ax, ay, aw, ah)) in enumerate(rects):
            if ax < 0 or ay < 0 or ax + aw > width or ay + ah > height:
                failures.append(f"{cls}: {tab['text']}: \"{a}\" lies outside the window")
            for b, (bx, by, bw, bh) in rects[i + 1:]:
                if ax < bx + bw and bx < ax + aw and ay < by + bh and by < ay + ah:
                    failures.append(f"{cls}: {tab['text']}: \"{a}\" and \"{b}\" overlap")

    # Every message the class takes and every attribute has a message box.
    methods, attributes = user_messages(cls)
    first_words = {t.split()[0] for t in messages if t.split()}
    has_number = any(is_number(w) for w in first_words)
    for selector in methods + attributes:
        shown = has_number if selector in ("int", "float", "list") else selector in first_words
        if not shown:
            failures.append(f"{cls}: no message box for \"{selector}\"")

# With audio on, the signal objects of the help patchers hear their sources and answer:
# every lyr.spectrum~ sends lists above the floor, every lyr.centroid~ a non-zero centroid.
with tempfile.TemporaryDirectory() as tmp:
    for cls in ("lyr.spectrum~", "lyr.centroid~"):
        path = os.path.join(HELP, f"{cls}.maxhelp")
        with open(path, encoding="utf-8") as f:
            names = [n for n, b in named(json.load(f)["patcher"])
                     if b["maxclass"] == "newobj" and b.get("text", "").split()[:1] == [cls]]
        records = {n: os.path.join(tmp, f"{i}.txt") for i, n in enumerate(names)}
        script = f"open {path}\n"
        if cls == "lyr.centroid~":
            script += "".join(f"record {n}:0 {f}\n" for n, f in records.items())
        script += "dsp on\nrun 1000ms\n"
        p = subprocess.run([HOST], input=script, capture_output=True, text=True, timeout=120)
        out = p.stdout.splitlines()
        posts = [l for l in out[2:] if l.startswith("post:")]  # after the class's two banner lines
        if p.returncode != 0 or posts:
            failures.append(f"{cls} with audio: exit {p.returncode}, {posts} {p.stderr}")
            continue
        for n in names:
            # Silence sends lists at the decibel floor, -126: the source must be heard.
            lists = [l.split()[2:] for l in out if l.startswith(f"{n}:0 list ")]
            if cls == "lyr.spectrum~" and not any(float(v) > -100 for values in lists for v in values):
                failures.append(f"{cls}: {n} sent {len(lists)} lists, none above -100 dB, with audio on")
            if cls == "lyr.centroid~":
                with open(records[n]) as f:
                    if not any(float(v) > 0 for v in f.read().split()):
                        failures.append(f"{cls}: {n} stayed at 0 with audio on")

# The help patchers are what their generator makes.
p = subprocess.run([sys.executable, os.path.join(HELP, "make_help.py"), "--check", HELP], capture_output=True,
                   text=True)
if p.returncode != 0:
    failures.append(p.stderr.strip())

# Broken help patchers fail the same check, each for its own reason.
broken = {
    "unknown-attribute.maxhelp": 'post: lyr.average: doesn\'t understand "window"',
    "missing-inlet.maxhelp": "post: open: line obj-1/obj-2:0 -> obj-1/obj-3:3: obj-1/obj-3 has no inlet 3",
}
for name, line in broken.items():
    code, out, err = open_file(os.path.join(HERE, "broken", name))
    if code != 1 or line not in out or not err.endswith("; 1 console lines"):
        failures.append(f"broken/{name}: exit {code}, {out}, {err}")

if failures:
    print("\n".join(failures))
    sys.exit(1)
