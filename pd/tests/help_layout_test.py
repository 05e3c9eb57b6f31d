"""No box of a help patch, its subpatches ([pd reference] among them) or the overview
patch overlaps another or leaves its window, by Pd's own layout rules (patch_layout.py);
every comment has a width of its own, so that Pd does not wrap it at 60 characters
into the boxes below. The check itself must see a box moved onto another.

usage: help_layout_test.py PATCH..."""
import re
import sys

sys.path.insert(0, __import__("os").path.dirname(__import__("os").path.abspath(__file__)))
import patch_layout  # noqa: E402

failures = []
for path in sys.argv[1:]:
    text = open(path).read()
    name = path.rsplit("/", 1)[-1]
    found = [p for c in patch_layout.canvases(text) for p in patch_layout.problems(c)]
    found += ["comment without a width: %s" % r[:60] for r in re.split(r"(?<!\\);\s*\n", text)
              if r.startswith("#X text") and not re.search(r", f \d+$", r.strip())]
    failures += ["%s: %s" % (name, p) for p in found]
    # The same patch with its first box moved onto its second must fail.
    boxes = patch_layout.canvases(text)[-1].boxes
    records = re.split(r"(?<!\\)(;\s*\n)", text)
    first, second = boxes[0], boxes[1]
    words = records[2 * first.record].split(" ")
    words[2:4] = [str(second.x), str(second.y)]
    records[2 * first.record] = " ".join(words)
    moved = "".join(records)
    if not any(patch_layout.problems(c) for c in patch_layout.canvases(moved)):
        failures.append("%s: a box moved onto another went unseen" % name)
    print("%s: %d canvases checked" % (name, len(patch_layout.canvases(text))))
if failures:
    print("\n".join(failures))
    sys.exit(1)
