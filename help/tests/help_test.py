"""The help patchers open in lyr-host with every lyr.* box created, and clicking every
message box posts nothing; each shows every message and attribute of its class. They
are laid out as Max's own: tabs "basic" (basic_tab) first and an empty "?" (q_tab)
last, one-word tab names, a version in every patcher, boxes as wide as their text, and
spectrum displays sized and scaled for the lists they show.

    help_test.py LYR_HOST BUILD_DIR       (lyrgen on the module path: PYTHONPATH=tools)
"""
import json
import os
import re
import subprocess
import sys
import tempfile

from lyrgen.build import SOURCE, Build
from lyrgen.checks import SUMMARY, display_problems, layout_problems, named, open_file as open_in, walk

HERE = os.path.dirname(os.path.abspath(__file__))
HOST, BUILD = sys.argv[1], sys.argv[2]
HELP = os.path.join(SOURCE, "help")
build = Build(BUILD, HOST)
failures = []


def open_file(path):
    return open_in(HOST, path)


def is_number(word):
    try:
        float(word)
        return True
    except ValueError:
        return False


for cls in build.classes:
    path = os.path.join(HELP, f"{cls}.maxhelp")
    if not os.path.exists(path):
        failures.append(f"{cls}: no help patcher (help/{cls}.maxhelp): run cmake --build BUILD --target lyr_generate")
        continue
    with open(path, encoding="utf-8") as f:
        top = json.load(f)["patcher"]
    boxes = list(walk(top))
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
    # The tabs as Max's own help files have them.
    tab_boxes = [e["box"] for e in top["boxes"] if e["box"].get("showontab")]
    names = [(b.get("text"), b.get("varname")) for b in tab_boxes]
    if len(names) < 2 or names[0] != ("p basic", "basic_tab") or names[-1] != ("p ?", "q_tab"):
        failures.append(f"{cls}: tabs {names}: not basic (basic_tab) first and ? (q_tab) last")
    elif tab_boxes[-1]["patcher"]["boxes"] or tab_boxes[-1]["patcher"]["lines"]:
        failures.append(f"{cls}: the ? tab is not empty (Max fills it from the reference page)")
    for text, _ in names:
        if not re.fullmatch(r"p \S+", text or ""):
            failures.append(f"{cls}: tab \"{text}\": not one word")
    failures += layout_problems(top, cls)

    # Every message the class takes and every attribute has a message box.
    methods, attributes = build.user_messages(cls)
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
        if cls == "lyr.spectrum~":
            with open(path, encoding="utf-8") as f:
                failures += display_problems(json.load(f)["patcher"], out, cls)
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
p = subprocess.run([sys.executable, "-m", "lyrgen", "--check", "--host", HOST, BUILD, "help"], capture_output=True,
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

# The layout check finds a box narrower than its text (the text needs 176 points at
# 12) and a patcher without a version, and nothing else.
with open(os.path.join(HERE, "broken", "narrow-box.maxhelp"), encoding="utf-8") as f:
    found = layout_problems(json.load(f)["patcher"], "narrow-box")
if found != ["narrow-box: a patcher without appversion",
             'narrow-box: "lyr.average @mode 0 @size 4" in 130 points, its text needs 176']:
    failures.append(f"broken/narrow-box.maxhelp: {found}")

if failures:
    print("\n".join(failures))
    sys.exit(1)
