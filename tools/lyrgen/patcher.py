"""The box builder of the package's patchers (help patchers, examples, overview):
boxes placed by hand, as wide as their text, and lines between them."""
from .box_text import box_width

# Written into every patcher, as Max writes it: the version the files are made for.
APPVERSION = {"major": 8, "minor": 6, "revision": 0, "architecture": "x64", "modernui": 1}
FONT_SIZE = 12.0

# The spectrum displays' ranges: decibels of a unit sine's peak and of noise's floor fit
# in the first, linear magnitudes of noise~ in the second.
DECIBELS = (-70.0, 10.0)
MAGNITUDES = (0.0, 0.25)

# The host's own objects used in the patchers: inlets, outlet types ("" for any message).
HOST_BOXES = {
    "prepend": (1, [""]),
    "cycle~": (2, ["signal"]),
    "noise~": (1, ["signal"]),
    "adc~": (1, ["signal"]),
    "snapshot~": (2, ["float"]),
    "zl": (2, ["", ""]),
    "pcontrol": (1, [""]),
    "lores~": (3, ["signal"]),
    "*~": (2, ["signal"]),
    "scale": (6, [""]),
    "mtof": (1, [""]),
    "loadbang": (1, ["bang"]),
}


def host_box(text):
    """Inlets and outlet types of one of the host's objects; those whose outlets follow
    their arguments (t, route, sel) are counted from the text."""
    name, *args = text.split()
    if name == "t":
        return 1, [""] * len(args)
    if name in ("route", "sel"):
        return 2, [""] * (len(args) + 1)
    return HOST_BOXES[name]


UI = {  # maxclass: (inlets, outlet types)
    "flonum": (1, ["", "bang"]),
    "number": (1, ["", "bang"]),
    "ezdac~": (2, []),
    "multislider": (1, ["", ""]),
    "toggle": (1, ["int"]),
    "button": (1, ["bang"]),
}


class Tab:
    """One patcher: boxes placed by hand, lines between them. `shapes` gives the inlets
    and outlet types of the package's classes (Build.shapes)."""

    def __init__(self, name, shapes=None):
        self.name = name
        self.shapes = shapes or {}
        self.boxes = []
        self.lines = []

    def _add(self, box):
        box["id"] = f"obj-{len(self.boxes) + 1}"
        self.boxes.append({"box": box})
        return box["id"]

    def title(self, text, digest):
        """The title line and the digest under it."""
        self.comment(text, 20, 10, 400, size=18)
        self.comment(digest, 20, 40, 560)

    def comment(self, text, x, y, width=300, size=None):
        """A comment wrapped to `width`: about 6.2 points a character at 12 points."""
        scale = (size or 12) / 12
        per_line = max(1, int((width - 10) / (6.2 * scale)))
        lines = max(1, -(-len(text) // per_line))
        box = {"maxclass": "comment", "text": text, "numinlets": 1, "numoutlets": 0,
               "patching_rect": [x, y, width, round((lines * 14 + 6) * scale)]}
        if size:
            box["fontsize"] = size
            box["fontface"] = 1
        return self._add(box)

    def message(self, text, x, y, width=None):
        """A message box at least as wide as its text (wider where `width` says)."""
        return self._add({"maxclass": "message", "text": text, "numinlets": 2, "numoutlets": 1,
                          "outlettype": [""],
                          "patching_rect": [x, y, max(width or 0, box_width(text, FONT_SIZE)), 22]})

    def obj(self, text, x, y, width=None):
        """An object box at least as wide as its text (wider where `width` says)."""
        name = text.split()[0]
        inlets, outlets = self.shapes.get(name) or host_box(text)
        return self._add({"maxclass": "newobj", "text": text, "numinlets": inlets, "numoutlets": len(outlets),
                          "outlettype": outlets,
                          "patching_rect": [x, y, max(width or 0, box_width(text, FONT_SIZE)), 22]})

    def ui(self, maxclass, x, y, width=60, height=22, **extra):
        inlets, outlets = UI[maxclass]
        box = {"maxclass": maxclass, "numinlets": inlets, "numoutlets": len(outlets), "outlettype": outlets,
               "patching_rect": [x, y, width, height]}
        box.update(extra)
        return self._add(box)

    def display(self, source, outlet, x, y, width=300):
        """A message box that shows what leaves an outlet, through [prepend set]."""
        p = self.obj("prepend set", x, y)
        m = self.message("", x, y + 30, width)
        self.line(source, outlet, p, 0)
        self.line(p, 0, m, 0)
        return m

    def line(self, src, outlet, dst, inlet):
        self.lines.append({"patchline": {"source": [src, outlet], "destination": [dst, inlet]}})

    def spectrum_display(self, source, x, y, size, low, high, width=520, height=150):
        """A multislider showing an lyr.spectrum~'s lists, from `size` entries between
        `low` and `high`. Each list's length reaches the display (zl len, prepend size)
        before the list itself (t l l fires right to left), so it follows attributes
        that change the length. Returns the multislider."""
        trigger = self.obj("t l l", x, y)
        length = self.obj("zl len @zlmaxsize 8192", x + 60, y)
        resize = self.obj("prepend size", x + 260, y)
        ms = self.ui("multislider", x, y + 35, width, height, size=size, setminmax=[low, high],
                     setstyle=1, slidercolor=[0.2, 0.4, 0.8, 1.0])
        self.line(source, 0, trigger, 0)
        self.line(trigger, 1, length, 0)
        self.line(length, 0, resize, 0)
        self.line(resize, 0, ms, 0)
        self.line(trigger, 0, ms, 0)
        return ms

    def patcher(self, rect, **extra):
        return {"fileversion": 1, "appversion": dict(APPVERSION), "classnamespace": "box", "rect": rect,
                "default_fontname": "Arial", "default_fontsize": FONT_SIZE, "gridsize": [15.0, 15.0], **extra,
                "boxes": self.boxes, "lines": self.lines}


class Layout:
    """What an object's help layout (objects/<name>/help.py) is given: tabs whose boxes
    know the build's classes, and the spectrum displays' ranges."""
    DECIBELS = DECIBELS
    MAGNITUDES = MAGNITUDES

    def __init__(self, shapes):
        self._shapes = shapes

    def tab(self, name):
        return Tab(name, self._shapes)
