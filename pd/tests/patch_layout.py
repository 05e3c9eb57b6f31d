"""Where Pd draws the boxes of a patch file, from Pd's own layout rules (Pd 0.53, zoom 1).

A box's text is its atoms as Pd prints them (no space before a comma or semicolon, a
line break after a semicolon), wrapped at the box's width in characters (", f N"), or
at 60 where it has none, breaking after the last space that fits. Its rectangle is the
wrapped text at the font's character size plus Pd's margins (2 left and right, 3 above
and 2 below); a message box has its flag of 4 pixels beside it; object and message boxes are
at least 3 characters wide. Boxes closer than 2 pixels count as overlapping. Number boxes, toggles,
bangs, sliders and graphs have the sizes their arguments give.

A cord runs straight from the middle of its outlet, on the bottom edge of its box, to the
middle of its inlet, on the top edge: Pd spreads a box's n inlets (outlets) evenly over
its width less one inlet's width (7), so that inlet k's left edge is at
x + (width - 7) * k / (n - 1) in integers; a message box's flag is outside that width.
A cord crosses a box or comment it passes within GAP pixels of (a comment's extent is
its text's, not its width setting), and crosses its own boxes when it enters them.

canvases(text) -> [Canvas]: every canvas of the file that opens as a window (the main
one and each subpatch, not the arrays' own), with its window size, its boxes and cords.
measure_io(texts, pd, path) -> {text: (inlets, outlets)}: each object text's counts, as
real Pd makes the object (connections to every inlet and from every outlet, tried)."""
import os
import re
import subprocess
import tempfile
from dataclasses import dataclass, field

# Pd's font sizes and each one's character width and line height.
FONTS = {8: (5, 11), 10: (6, 13), 12: (7, 16), 16: (10, 19), 24: (14, 29), 36: (22, 44)}
BOXWIDTH = 60
LMARGIN, RMARGIN, TMARGIN, BMARGIN = 2, 2, 3, 2
MESSAGE_FLAG = 4
GAP = 2  # the least space between two boxes, and between a cord and a box
IOWIDTH, IOMIDDLE = 7, 3


@dataclass
class Box:
    index: int
    kind: str
    text: str
    x: int
    y: int
    width: int
    height: int
    record: int = -1  # the box's record number in the file
    words: list = None  # an object box's atoms as the file has them (escapes kept)
    io: tuple = None  # (inlets, outlets) where the box itself says: messages, atoms, subpatches
    flag: int = 0  # a message box's flag, outside the width its inlets spread over
    extent: int = 0  # a comment's text width (its box may be set wider)

    def overlaps(self, other):
        """True when the two rectangles overlap or come closer than GAP pixels (boxes that touch run together)."""
        return not (self.x + self.width + GAP <= other.x or other.x + other.width + GAP <= self.x or
                    self.y + self.height + GAP <= other.y or other.y + other.height + GAP <= self.y)


@dataclass
class Canvas:
    name: str
    width: int
    height: int
    font: int
    boxes: list = field(default_factory=list)
    arrays: bool = False
    graph_size: tuple = None
    cords: list = field(default_factory=list)  # (from box, outlet, to box, inlet)


def records(text):
    """The file's records, each a list of its words with escapes kept."""
    out = []
    for record in re.split(r"(?<!\\);\s*(?:\n|$)", text):
        record = record.strip()
        if record:
            out.append(re.findall(r"(?:\\.|[^\s\\])+", record))
    return out


def shown(words):
    """The text Pd shows for a box's words (escapes resolved)."""
    text = ""
    for w in words:
        atom = re.sub(r"\\(.)", r"\1", w)
        if atom in (",", ";"):
            text = text.rstrip(" ") + atom + ("\n" if atom == ";" else " ")
        else:
            text += atom + " "
    return text.rstrip(" ").rstrip("\n")


def wrap(text, limit):
    """Pd's lines of the text, at most limit characters each."""
    lines = []
    for paragraph in text.split("\n"):
        rest = paragraph.lstrip(" ") if lines else paragraph
        while len(rest) > limit:
            cut = rest.rfind(" ", 0, limit + 1)
            if cut <= 0:
                lines.append(rest[:limit])
                rest = rest[limit:]
            else:
                lines.append(rest[:cut])
                rest = rest[cut + 1:]
        lines.append(rest)
    return lines


def text_box(index, kind, words, x, y, font):
    fw, fh = FONTS[font]
    width_chars = 0
    if len(words) >= 3 and words[-3].endswith(",") and words[-2] == "f" and words[-1].isdigit():
        width_chars = int(words[-1])
        words = words[:-2]
        words[-1] = words[-1][:-1]
        if not words[-1]:
            words = words[:-1]
    elif len(words) >= 3 and words[-3] == "," and words[-2] == "f":
        width_chars = int(words[-1])
        words = words[:-3]
    text = shown(words)
    lines = wrap(text, width_chars or BOXWIDTH)
    columns = width_chars or max(len(l) for l in lines)
    if kind in ("obj", "msg"):
        columns = max(columns, 3)  # Pd's narrowest object and message box
    width = columns * fw + LMARGIN + RMARGIN + (MESSAGE_FLAG if kind == "msg" else 0)
    height = len(lines) * fh + TMARGIN + BMARGIN
    box = Box(index, kind, text, x, y, width, height, words=list(words))
    if kind == "msg":
        box.io, box.flag = (1, 1), MESSAGE_FLAG
    elif kind == "text":
        box.io, box.extent = (0, 0), max(len(l) for l in lines) * fw + LMARGIN + RMARGIN
    return box


GUI = {"tgl", "bng"}


def gui_box(index, words, x, y, font):
    """Boxes with a size of their own: toggles, bangs, sliders, number boxes."""
    name = words[0]
    fw, fh = FONTS[font]
    if name in GUI:
        size = int(float(words[1]))
        return Box(index, name, name, x, y, size, size, words=list(words))
    if name in ("hsl", "vsl"):
        return Box(index, name, name, x, y, int(float(words[1])), int(float(words[2])), words=list(words))
    if name == "nbx":
        digits, h = int(float(words[1])), int(float(words[2]))
        return Box(index, name, name, x, y, digits * fw + h // 2 + 4, h, words=list(words))
    if name == "cnv":  # a background canvas: its visible rectangle
        return Box(index, name, name, x, y, int(float(words[2])), int(float(words[3])), io=(0, 0))
    return None


def canvases(text):
    stack, done, font = [], [], 10
    for number, words in enumerate(records(text)):
        head = words[:2]
        if head == ["#N", "canvas"]:
            if not stack:  # the main window: x y width height font
                font = int(words[6])
                stack.append(Canvas("main", int(words[4]), int(words[5]), font))
            else:  # a subpatch: x y width height name open
                stack.append(Canvas(" ".join(words[6:-1]), int(words[4]), int(words[5]), font))
            continue
        if not stack:
            continue
        canvas = stack[-1]
        index = len(canvas.boxes)
        if head == ["#X", "restore"]:
            inner = stack.pop()
            done.append(inner)
            x, y = int(words[2]), int(words[3])
            parent = stack[-1]
            if inner.graph_size:  # a graph, or a subpatch drawn on its parent
                w, h = inner.graph_size
                parent.boxes.append(Box(len(parent.boxes), "graph", inner.name, x, y, w, h))
            else:
                parent.boxes.append(text_box(len(parent.boxes), "obj", words[4:], x, y, font))
            # A subpatch has an inlet for each [inlet] in it and an outlet for each [outlet].
            inner_names = [b.words[0] for b in inner.boxes if b.kind == "obj" and b.words]
            parent.boxes[-1].io = (sum(n in ("inlet", "inlet~") for n in inner_names),
                                   sum(n in ("outlet", "outlet~") for n in inner_names))
            parent.boxes[-1].record = number
            continue
        if head == ["#X", "connect"]:
            canvas.cords.append(tuple(int(w) for w in words[2:6]))
            continue
        if head == ["#X", "coords"] and len(words) >= 9 and words[8] != "0":
            canvas.graph_size = (int(float(words[6])), int(float(words[7])))
            continue
        if head == ["#X", "array"]:
            canvas.arrays = True
            continue
        if head[0] != "#X" or head[1] not in ("obj", "msg", "text", "floatatom", "symbolatom", "listbox"):
            continue
        x, y = int(words[2]), int(words[3])
        kind = head[1]
        if kind in ("floatatom", "symbolatom", "listbox"):
            fw, fh = FONTS[font]
            chars = int(words[4]) or 5
            canvas.boxes.append(Box(index, kind, kind, x, y, chars * fw + LMARGIN + RMARGIN,
                                    fh + TMARGIN + BMARGIN, number, io=(1, 1)))
            continue
        box = gui_box(index, words[4:], x, y, font) if kind == "obj" and len(words) > 4 else None
        if box is None:
            box = text_box(index, kind, words[4:], x, y, font)
        box.record = number
        canvas.boxes.append(box)
    done.extend(stack)
    return [c for c in done if not c.arrays]


def problems(canvas):
    """Every pair of boxes that overlap or touch, and every box outside the window."""
    out = []
    for i, a in enumerate(canvas.boxes):
        for b in canvas.boxes[i + 1:]:
            if a.overlaps(b):
                out.append("%s: [%s] at %d %d overlaps [%s] at %d %d"
                           % (canvas.name, a.text[:30], a.x, a.y, b.text[:30], b.x, b.y))
        if a.x < 0 or a.y < 0 or a.x + a.width > canvas.width or a.y + a.height > canvas.height:
            out.append("%s: [%s] at %d %d (%dx%d) leaves the %dx%d window"
                       % (canvas.name, a.text[:30], a.x, a.y, a.width, a.height, canvas.width, canvas.height))
    return out


def io_point(box, number, count, top):
    """The middle of inlet (top) or outlet `number` of `count` on the box's edge."""
    spread = box.width - box.flag - IOWIDTH
    x = box.x + (spread * number) // max(count - 1, 1) + IOMIDDLE
    return x, box.y if top else box.y + box.height


def counts_of(box, measured):
    """The box's (inlets, outlets): its own where it says, else as Pd made it."""
    if box.io is not None:
        return box.io
    return measured.get(" ".join(box.words or [box.text]))


def segment_enters(x1, y1, x2, y2, left, top, right, bottom):
    """True when the segment from (x1, y1) to (x2, y2) meets the rectangle (Liang-Barsky)."""
    t0, t1 = 0.0, 1.0
    dx, dy = x2 - x1, y2 - y1
    for p, q in ((-dx, x1 - left), (dx, right - x1), (-dy, y1 - top), (dy, bottom - y1)):
        if p == 0:
            if q < 0:
                return False
            continue
        t = q / p
        if p < 0:
            t0 = max(t0, t)
        else:
            t1 = min(t1, t)
        if t0 > t1:
            return False
    return True


def cord_problems(canvas, measured):
    """Every cord that crosses a box or a comment, or enters the boxes it joins."""
    out = []
    for a, outlet, b, inlet in canvas.cords:
        if a >= len(canvas.boxes) or b >= len(canvas.boxes):
            out.append("%s: a cord joins box %d and box %d, which are not there" % (canvas.name, a, b))
            continue
        src, dst = canvas.boxes[a], canvas.boxes[b]
        src_io, dst_io = counts_of(src, measured), counts_of(dst, measured)
        if src_io is None or dst_io is None:
            out.append("%s: no inlet or outlet count for [%s] or [%s]" % (canvas.name, src.text[:30], dst.text[:30]))
            continue
        if outlet >= src_io[1] or inlet >= dst_io[0]:
            out.append("%s: [%s] outlet %d to [%s] inlet %d: no such outlet or inlet"
                       % (canvas.name, src.text[:30], outlet, dst.text[:30], inlet))
            continue
        x1, y1 = io_point(src, outlet, src_io[1], False)
        x2, y2 = io_point(dst, inlet, dst_io[0], True)
        cord = "%s: the cord from [%s] outlet %d to [%s] inlet %d" % (canvas.name, src.text[:30], outlet,
                                                                     dst.text[:30], inlet)
        for box in canvas.boxes:
            width = box.extent or box.width
            if box is src or box is dst:  # its own boxes: only their insides count
                if segment_enters(x1, y1, x2, y2, box.x + 0.5, box.y + 0.5, box.x + width - 0.5,
                                  box.y + box.height - 0.5):
                    out.append("%s runs through [%s] itself" % (cord, box.text[:30]))
            elif segment_enters(x1, y1, x2, y2, box.x - GAP, box.y - GAP, box.x + width + GAP,
                                box.y + box.height + GAP):
                out.append("%s crosses [%s] at %d %d" % (cord, box.text[:30], box.x, box.y))
    return out


def object_texts(canvas):
    """The texts of the canvas's object boxes whose inlets and outlets only Pd knows."""
    return {" ".join(b.words) for b in canvas.boxes if b.io is None and b.words}


def measure_io(texts, pd, path=(), most=16):
    """{text: (inlets, outlets)} for each object text, as Pd (the command list pd, with
    the folders path searched) makes it: a control source is wired to its inlets 0 to
    most - 1 and its outlets 0 to most - 1 to a signal inlet; Pd reports the ones that
    are not there. A text Pd cannot create is left out."""
    texts = sorted(texts)
    lines = ["#N canvas 0 0 100 100 10;", "#X obj 0 0 t a;", "#X obj 0 0 *~;"]
    lines += ["#X obj 0 0 %s;" % t for t in texts]
    for k in range(len(texts)):
        lines += ["#X connect 0 0 %d %d;" % (k + 2, i) for i in range(most)]
        lines += ["#X connect %d %d 1 0;" % (k + 2, o) for o in range(most)]
    with tempfile.TemporaryDirectory(prefix="lyr-pd-io-") as d:
        patch = os.path.join(d, "io.pd")
        with open(patch, "w") as f:
            f.write("\n".join(lines) + "\n")
        done = subprocess.run(pd + ["-nrt", "-nogui", "-noprefs", "-nosound", "-batch"]
                              + [w for p in path for w in ("-path", os.path.abspath(p))]
                              + ["-open", patch, "-send", "pd quit"],
                              capture_output=True, text=True, timeout=120, cwd=d)
    console = done.stdout + done.stderr
    inlets, outlets = [most] * len(texts), [most] * len(texts)
    for a, o, b, i in re.findall(r"^io\.pd (\d+) (\d+) (\d+) (\d+) \(.*\) connection failed", console, re.M):
        a, o, b, i = int(a), int(o), int(b), int(i)
        if a == 0:
            inlets[b - 2] = min(inlets[b - 2], i)
        else:
            outlets[a - 2] = min(outlets[a - 2], o)
    # Pd keeps a box it cannot create, with as many inlets and outlets as are wired.
    lines = [re.sub(r"^verbose\(\d+\): ", "", l) for l in console.splitlines()]
    failed = {lines[n - 1] for n in range(1, len(lines)) if lines[n].startswith("... couldn't create")}
    return {t: (inlets[k], outlets[k]) for k, t in enumerate(texts) if re.sub(r"\\(.)", r"\1", t) not in failed}
