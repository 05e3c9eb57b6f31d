"""The package's example patchers and its overview open in lyr-host with every lyr.* box
created and clicking every message box posts nothing; they are laid out as the help
patchers are; each example does what it shows; the overview opens the help of every
class of the build and every example; and the files are what their generator makes.

    examples_test.py LYR_HOST BUILD_DIR       (lyrgen on the module path: PYTHONPATH=tools)
"""
import glob
import json
import os
import re
import subprocess
import sys
import tempfile

from lyrgen.build import SOURCE, Build
from lyrgen.checks import SUMMARY, display_problems, layout_problems, open_file, walk

HOST, BUILD = sys.argv[1:3]
EXAMPLES, EXTRAS = os.path.join(SOURCE, "examples"), os.path.join(SOURCE, "extras")
CLASSES = Build(BUILD, HOST).classes
failures = []


def load(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)["patcher"]


def boxes_of(patcher, first_word):
    return [b for b in walk(patcher) if b.get("text", "").split()[:1] == [first_word]]


def run(script):
    p = subprocess.run([HOST], input=script, capture_output=True, text=True, timeout=120)
    if p.returncode != 0:
        failures.append(f"lyr-host: exit {p.returncode}: {p.stderr}")
    return p.stdout.splitlines()


examples = sorted(glob.glob(os.path.join(EXAMPLES, "*.maxpat")))
overview = os.path.join(EXTRAS, "lyr.overview.maxpat")
if len(examples) < 3:
    failures.append(f"{len(examples)} example patchers in {EXAMPLES}")

for path in examples + [overview]:
    label = os.path.relpath(path, os.path.join(EXAMPLES, ".."))
    patcher = load(path)
    failures += layout_problems(patcher, label)
    ours = [b for b in walk(patcher) if b["maxclass"] == "newobj" and b.get("text", "").startswith("lyr.")]
    messages = [b for b in walk(patcher) if b["maxclass"] == "message"]
    code, out, err = open_file(HOST, path)
    m = SUMMARY.search(err)
    if code != 0 or not m:
        failures.append(f"{label}: exit {code}: {err} " + " ".join(l for l in out if l.startswith("post:")))
        continue
    created, clicked, _, posts = map(int, m.groups())
    if (created, clicked, posts) != (len(ours), len(messages), 0):
        failures.append(f"{label}: {created} of {len(ours)} objects, {clicked} of {len(messages)} message boxes "
                        f"clicked, {posts} console lines")

# The overview: one "help CLASS" line for each class, in the package's order, and a
# "load" line for each example, every one into a pcontrol.
patcher = load(overview)
control = {b["id"] for b in boxes_of(patcher, "pcontrol")}
into = {l["patchline"]["source"][0] for l in patcher["lines"] if l["patchline"]["destination"][0] in control}
helps = [b for b in walk(patcher) if b["maxclass"] == "message" and b["text"].startswith("help ")]
if [b["text"] for b in helps] != [f"help {c}" for c in CLASSES] or not all(b["id"] in into for b in helps):
    failures.append(f"overview: help lines {[b['text'] for b in helps]}, not the classes of the build into pcontrol")
loads = [b for b in walk(patcher) if b["maxclass"] == "message" and b["text"].startswith("load ")]
if sorted(b["text"] for b in loads) != sorted(f"load {os.path.basename(p)}" for p in examples) or \
        not all(b["id"] in into for b in loads):
    failures.append(f"overview: load lines {[b['text'] for b in loads]} for examples {examples}")

# Each example with a loud 1 kHz tone as its input (they listen to adc~, which lyr-host
# does not play).
with tempfile.TemporaryDirectory() as tmp:
    path = os.path.join(EXAMPLES, "lyr.live-spectrum.maxpat")
    patcher = load(path)
    ids = [b["id"] for b in boxes_of(patcher, "lyr.spectrum~")]
    out = run(f"open {path}\n" + "".join(f"audio {i} sine:1000\n" for i in ids) + "dsp on\nrun 1000ms\n")
    failures += display_problems(patcher, out, "live spectrum")

    path = os.path.join(EXAMPLES, "lyr.brightness-filter.maxpat")
    (centroid,) = [b["id"] for b in boxes_of(load(path), "lyr.centroid~")]
    record = os.path.join(tmp, "centroid.txt")
    run(f"open {path}\naudio {centroid} sine:1000\nrecord {centroid}:0 {record}\ndsp on\nrun 500ms\n")
    with open(record) as f:
        last = float(f.read().split()[-1])
    if not 950 < last < 1050:  # the power-weighted mean bin of a 1 kHz tone, one bin is 43 Hz
        failures.append(f"brightness filter: centroid {last} Hz for a 1 kHz tone")

    # Chord matching: each played pitch set finds its chord (keys as the patcher stores them).
    path = os.path.join(EXAMPLES, "lyr.chord-match.maxpat")
    patcher = load(path)
    (distance,) = [b["id"] for b in boxes_of(patcher, "lyr.distance")]
    played = {"0 0 1 0 0 0 0 1 0 0 0 1": 4, "1 0 0 1 0 0 0 1 0 0 0 0": 2, "1 0 0 0 1 0 0 1 0 0 1 0": 1}
    by_text = {b.get("text"): b["id"] for b in walk(patcher) if b["maxclass"] == "message"}
    stores = [i for t, i in by_text.items() if re.fullmatch(r"\d( [01]){12}", t or "")]
    script = f"open {path}\n" + "".join(f"click {i}\n" for i in stores)
    script += "".join(f"click {by_text[t]}\n" for t in played)
    keys = [float(l.split()[2]) for l in run(script) if l.startswith(f"{distance}:0 float ")]
    if keys != [float(k) for k in played.values()]:
        failures.append(f"chord matching: keys {keys} for the played sets, not {list(played.values())}")

p = subprocess.run([sys.executable, "-m", "lyrgen", "--check", "--host", HOST, BUILD, "examples"],
                   capture_output=True, text=True)
if p.returncode != 0:
    failures.append(p.stderr.strip())

if failures:
    print("\n".join(failures))
    sys.exit(1)
