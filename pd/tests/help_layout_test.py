"""No box of a help patch, its subpatches ([pd reference] among them) or the overview
patch overlaps another or leaves its window, and no cord crosses a box or a comment or
runs back through the boxes it joins, by Pd's own layout rules (patch_layout.py), with
each object's inlets and outlets as Pd makes them; every comment has a width of its own,
so that Pd does not wrap it at 60 characters into the boxes below.

The checks themselves must see a box moved onto another, and exactly the planted
crossings of fixtures/crossing-cords.pd.

usage: help_layout_test.py PD_DIR PATCH...   (PD_DIR: the externals; LYR_PD: the pd to run)"""
import os
import re
import shlex
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import patch_layout  # noqa: E402

PD = shlex.split(os.environ.get("LYR_PD", "pd"))
PD_DIR, PATCHES = sys.argv[1], sys.argv[2:]
FIXTURE = os.path.join(HERE, "fixtures", "crossing-cords.pd")
# The fixture's planted faults: (the cord's source, what it runs through).
PLANTED = {("1 2 3", "a comment in the way"), ("4", "t b"), ("f", "f"), ("f", "print above")}

texts = {path: open(path).read() for path in PATCHES + [FIXTURE]}
canvases = {path: patch_layout.canvases(text) for path, text in texts.items()}
measured = patch_layout.measure_io(set().union(*(patch_layout.object_texts(c) for cs in canvases.values()
                                                 for c in cs)), PD, [PD_DIR])

failures = []
for path in PATCHES:
    text, name = texts[path], os.path.basename(path)
    found = [p for c in canvases[path] for p in patch_layout.problems(c) + patch_layout.cord_problems(c, measured)]
    comments = [r for r in re.split(r"(?<!\\);\s*\n", text) if r.startswith("#X text")]
    found += ["comment without a width: %s" % r[:60] for r in comments if not re.search(r", f \d+$", r.strip())]
    # Pd reads "4." as the number 4 and shows it without its full stop.
    found += ["a number ends a sentence, and Pd drops its full stop: %s" % r[:80] for r in comments
              if re.search(r"\s[-+]?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?\.(\s|,|$)", r)]
    failures += ["%s: %s" % (name, p) for p in found]
    # The same patch with its first box moved onto its second must fail.
    boxes = canvases[path][-1].boxes
    records = re.split(r"(?<!\\)(;\s*\n)", text)
    first, second = boxes[0], boxes[1]
    words = records[2 * first.record].split(" ")
    words[2:4] = [str(second.x), str(second.y)]
    records[2 * first.record] = " ".join(words)
    moved = "".join(records)
    if not any(patch_layout.problems(c) for c in patch_layout.canvases(moved)):
        failures.append("%s: a box moved onto another went unseen" % name)
    print("%s: %d canvases, %d cords checked" % (name, len(canvases[path]), sum(len(c.cords) for c in canvases[path])))

found = {tuple(re.match(r"main: the cord from \[(.*?)\] .* (?:crosses|runs through) \[(.*?)\]", p).groups())
         for c in canvases[FIXTURE] for p in patch_layout.cord_problems(c, measured)}
if found != PLANTED:
    failures.append("fixtures/crossing-cords.pd: found %s, planted %s" % (sorted(found), sorted(PLANTED)))
else:
    print("fixtures/crossing-cords.pd: the %d planted crossings found, nothing else" % len(PLANTED))
if failures:
    print("\n".join(failures))
    sys.exit(1)
