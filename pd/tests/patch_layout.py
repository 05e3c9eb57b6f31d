"""Where Pd draws the boxes of a patch file, from Pd's own layout rules (Pd 0.53, zoom 1).

A box's text is its atoms as Pd prints them (no space before a comma or semicolon, a
line break after a semicolon), wrapped at the box's width in characters (", f N"), or
at 60 where it has none, breaking after the last space that fits. Its rectangle is the
wrapped text at the font's character size plus Pd's margins (2 left and right, 3 above
and 2 below); a message box has its flag of 4 pixels beside it; object and message boxes are
at least 3 characters wide. Boxes closer than 2 pixels count as overlapping. Number boxes, toggles,
bangs, sliders and graphs have the sizes their arguments give.

canvases(text) -> [Canvas]: every canvas of the file that opens as a window (the main
one and each subpatch, not the arrays' own), with its window size and its boxes."""
import re
from dataclasses import dataclass, field

# Pd's font sizes and each one's character width and line height.
FONTS = {8: (5, 11), 10: (6, 13), 12: (7, 16), 16: (10, 19), 24: (14, 29), 36: (22, 44)}
BOXWIDTH = 60
LMARGIN, RMARGIN, TMARGIN, BMARGIN = 2, 2, 3, 2
MESSAGE_FLAG = 4
GAP = 2  # the least space between two boxes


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
    return Box(index, kind, text, x, y, width, height)


GUI = {"tgl", "bng"}


def gui_box(index, words, x, y, font):
    """Boxes with a size of their own: toggles, bangs, sliders, number boxes."""
    name = words[0]
    fw, fh = FONTS[font]
    if name in GUI:
        size = int(float(words[1]))
        return Box(index, name, name, x, y, size, size)
    if name in ("hsl", "vsl"):
        return Box(index, name, name, x, y, int(float(words[1])), int(float(words[2])))
    if name == "nbx":
        digits, h = int(float(words[1])), int(float(words[2]))
        return Box(index, name, name, x, y, digits * fw + h // 2 + 4, h)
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
            parent.boxes[-1].record = number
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
                                    fh + TMARGIN + BMARGIN, number))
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
