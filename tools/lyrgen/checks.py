"""What the tests of the package's patchers (help, examples, overview) share: walking
a patcher file, opening it in lyr-host, and the checks every patcher of the package
passes (a version in every patcher, boxes as wide as their text, no box over another).
"""
import re
import subprocess

from .box_text import box_width

SUMMARY = re.compile(r": (\d+) objects, (\d+) message boxes clicked, \d+ lines, (\d+) subpatchers, \d+ skipped; "
                     r"(\d+) console lines$")


def walk(patcher):
    """Every box of a patcher and its subpatchers."""
    for entry in patcher.get("boxes", []):
        yield entry["box"]
        if "patcher" in entry["box"]:
            yield from walk(entry["box"]["patcher"])


def patchers(patcher):
    """The patcher and every subpatcher in it."""
    yield patcher
    for box in walk(patcher):
        if "patcher" in box:
            yield box["patcher"]


def named(patcher, prefix=""):
    """Every box with the name lyr-host gives its instance: SUB/ID inside a subpatcher."""
    for entry in patcher.get("boxes", []):
        box = entry["box"]
        yield prefix + box["id"], box
        if "patcher" in box:
            yield from named(box["patcher"], prefix + box["id"] + "/")


def open_file(host, path):
    """lyr-host --open: exit status, output lines, and the summary on standard error."""
    p = subprocess.run([host, "--open", path], capture_output=True, text=True, timeout=120)
    return p.returncode, p.stdout.splitlines(), p.stderr.strip()


def layout_problems(patcher, label):
    """Every patcher has a version; every object and message box is as wide as its text
    in the patcher's font size; in the patcher and each subpatcher no box covers
    another, and every box lies inside the window."""
    problems = []
    for p in patchers(patcher):
        if not isinstance(p.get("appversion"), dict) or "major" not in p["appversion"]:
            problems.append(f"{label}: a patcher without appversion")
        size = p.get("default_fontsize", 12.0)
        for entry in p.get("boxes", []):
            box = entry["box"]
            if box["maxclass"] in ("newobj", "message") and box.get("text"):
                need = box_width(box["text"], box.get("fontsize", size))
                if box["patching_rect"][2] < need:
                    problems.append(f"{label}: \"{box['text']}\" in {box['patching_rect'][2]} points, "
                                    f"its text needs {need}")
    problems += overlaps(patcher, label)
    for tab in (b for b in walk(patcher) if "patcher" in b):
        problems += overlaps(tab["patcher"], f"{label}: {tab['text']}")
    return problems


def overlaps(patcher, label):
    problems = []
    _, _, width, height = patcher["rect"]
    rects = [(b["box"].get("text", b["box"]["maxclass"]), b["box"]["patching_rect"]) for b in patcher["boxes"]]
    for i, (a, (ax, ay, aw, ah)) in enumerate(rects):
        if ax < 0 or ay < 0 or ax + aw > width or ay + ah > height:
            problems.append(f"{label}: \"{a}\" lies outside the window")
        for b, (bx, by, bw, bh) in rects[i + 1:]:
            if ax < bx + bw and bx < ax + aw and ay < by + bh and by < ay + ah:
                problems.append(f"{label}: \"{a}\" and \"{b}\" overlap")
    return problems


def display_problems(patcher, output, label):
    """Every multislider that an lyr.spectrum~ feeds (directly or through the host's
    objects) is set for the lists that instance sent in `output` (lyr-host's output
    lines with audio on): its size is their length, and their peak lies inside its range
    and above the lowest quarter of it, so the spectrum is seen."""
    problems = []
    for prefix, p in [("", patcher)] + [(name + "/", b["patcher"]) for name, b in named(patcher) if "patcher" in b]:
        boxes = {e["box"]["id"]: e["box"] for e in p.get("boxes", [])}
        after = {}
        for e in p.get("lines", []):
            (src, _), (dst, _) = e["patchline"]["source"], e["patchline"]["destination"]
            after.setdefault(src, []).append(dst)
        for id, box in boxes.items():
            if box["maxclass"] != "newobj" or box.get("text", "").split()[:1] != ["lyr.spectrum~"]:
                continue
            reached, todo = set(), [id]
            while todo:
                for nxt in after.get(todo.pop(), []):
                    if nxt not in reached:
                        reached.add(nxt)
                        todo.append(nxt)
            lists = [[float(v) for v in l.split()[2:]] for l in output if l.startswith(f"{prefix}{id}:0 list ")]
            for ms in (boxes[r] for r in sorted(reached) if boxes[r]["maxclass"] == "multislider"):
                low, high = ms.get("setminmax", [0.0, 1.0])
                if not lists:
                    problems.append(f"{label}: {prefix}{id} sent no lists to its display")
                    continue
                peak = max(max(values) for values in lists)
                if ms.get("size") != len(lists[-1]):
                    problems.append(f"{label}: {prefix}{id}: display of {ms.get('size')} sliders for lists of "
                                    f"{len(lists[-1])}")
                if not low + (high - low) / 4 < peak <= high:
                    problems.append(f"{label}: {prefix}{id}: peak {peak} against a display from {low} to {high}")
    return problems
