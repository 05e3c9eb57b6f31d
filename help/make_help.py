#!/usr/bin/env python3
"""Writes the help patchers, help/<class>.maxhelp, from one description per object.

    make_help.py [--check] [DIR]

DIR defaults to the folder of this script. With --check nothing is written: the
exit status is 1 when a file in DIR differs from what this script makes.
"""
import json
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
sys.path[:0] = [os.path.join(ROOT, "scripts"), os.path.dirname(os.path.abspath(__file__))]
from box_text import box_width  # noqa: E402
from generated_files import write_or_check  # noqa: E402

# Written into every patcher, as Max writes it: the version the files are made for.
APPVERSION = {"major": 8, "minor": 6, "revision": 0, "architecture": "x64", "modernui": 1}
FONT_SIZE = 12.0

# Inlets and outlets of each class as an object box shows them: the inlet count,
# and each outlet's type ("" for any message).
BOXES = {
    "lyr.statistic": (1, ["list"]),
    "lyr.spectrum~": (1, ["list"]),
    "lyr.centroid~": (1, ["signal"]),
    "lyr.distance": (2, ["int", "list", "list"]),
    "lyr.average": (1, ["list"]),
    "lyr.smooth": (1, ["list"]),
    "lyr.rlg": (3, ["list"]),
    "lyr.gaussian": (3, ["float", "float"]),
}

# The host's own objects used here and in the examples: inlets, outlet types.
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
    """One patcher: boxes placed by hand, lines between them."""

    def __init__(self, name):
        self.name = name
        self.boxes = []
        self.lines = []

    def _add(self, box):
        box["id"] = f"obj-{len(self.boxes) + 1}"
        self.boxes.append({"box": box})
        return box["id"]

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

    def bottom(self, id):
        """The lower edge of a box."""
        rect = next(b["box"]["patching_rect"] for b in self.boxes if b["box"]["id"] == id)
        return rect[1] + rect[3]

    def message(self, text, x, y, width=None):
        """A message box at least as wide as its text (wider where `width` says)."""
        return self._add({"maxclass": "message", "text": text, "numinlets": 2, "numoutlets": 1,
                          "outlettype": [""],
                          "patching_rect": [x, y, max(width or 0, box_width(text, FONT_SIZE)), 22]})

    def obj(self, text, x, y, width=None):
        """An object box at least as wide as its text (wider where `width` says)."""
        name = text.split()[0]
        inlets, outlets = BOXES.get(name) or host_box(text)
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


def title(t, cls, digest):
    t.comment(cls, 20, 10, 400, size=18)
    t.comment(digest, 20, 40, 560)


# ---------------------------------------------------------------- lyr.statistic

def statistic():
    b = Tab("basic")
    title(b, "lyr.statistic", "Eight descriptive statistics of a list of numbers.")
    m1 = b.message("1 2 3 4", 20, 90)
    m2 = b.message("2. 2. 2. 2. 2.", 100, 90)
    m3 = b.message("0.5 3.25 -1.5 8. 2.", 220, 90)
    bang = b.message("bang", 400, 90)
    b.comment("a list in: the statistics out; bang repeats the last result", 20, 65, 420)
    o = b.obj("lyr.statistic", 20, 140)
    for m in (m1, m2, m3, bang):
        b.line(m, 0, o, 0)
    b.display(o, 0, 20, 180, 520)
    b.comment("minimum, maximum, mean, sample variance, standard deviation, standard error, "
              "skewness, excess kurtosis", 20, 240, 520)
    b.comment("A variance of 0 is reported as 1e-06, so that the values after it stay finite.", 20, 285, 520)
    b.comment("Minimum and maximum are the true extremes of the list, whatever its range "
              "(they are not held to 2000 and -2000).", 20, 310, 520)
    return [b]


# ---------------------------------------------------------------- lyr.spectrum~

# The displays' ranges: decibels of a unit sine's peak and of noise's floor fit in the
# first, linear magnitudes of noise~ in the second.
DECIBELS = (-70.0, 10.0)
MAGNITUDES = (0.0, 0.25)


def spectrum():
    b = Tab("basic")
    title(b, "lyr.spectrum~", "Magnitude spectrum of a signal, in overlapped FFT frames, sent as lists.")
    b.comment("window size 1024, 2 overlapping frames: 512 entries from 0 Hz to half the sample rate",
              200, 175, 380)
    src = b.obj("cycle~ 1000", 20, 100)
    b.ui("ezdac~", 540, 70, 45, 45)
    b.comment("start audio", 530, 120, 80)
    texts = ["interval 50", "interval 10", "smooth 1", "smooth 10"]
    boxes = [b.message(text, 120 + 100 * (i % 4), 100) for i, text in enumerate(texts)]
    b.comment("polling interval in ms; smoothing from list to list (1: none)", 120, 125, 400)
    o = b.obj("lyr.spectrum~ 1024 2", 20, 180)
    for x in [src] + boxes:
        b.line(x, 0, o, 0)
    b.spectrum_display(o, 20, 225, 512, *DECIBELS)
    b.comment("one list per polling interval, from the low to the high domain edge, in decibels "
              "(display: -70 to 10 dB)", 20, 420, 520)

    s = Tab("scales")
    title(s, "lyr.spectrum~", "Amplitude and frequency scales, resizing.")
    src = s.obj("noise~", 20, 90)
    o = s.obj("lyr.spectrum~ 2048 4 @logfreq 1 @resize 1", 20, 240)
    s.line(src, 0, o, 0)
    rows = [("logamp 0", "magnitudes"), ("logamp 1", "decibels"), ("logfreq 0", "linear frequency axis"),
            ("logfreq 1", "logarithmic frequency axis"), ("resize 0", "one entry per bin"),
            ("resize 1", "256 entries")]
    # The display's range follows the amplitude scale: route and sel pick its setminmax.
    route = s.obj("route logamp", 120, 205)
    select = s.obj("sel 0 1", 230, 205)
    s.line(route, 0, select, 0)
    for i, (lo, hi) in enumerate([MAGNITUDES, DECIBELS]):
        s.line(select, i, s.message(f"setminmax {lo:g} {hi:g}", 300 + 130 * i, 205), 0)
    for i, (text, what) in enumerate(rows):
        x = 120 + 150 * (i // 2)
        y = 90 + 50 * (i % 2)
        m = s.message(text, x, y)
        s.comment(what, x, y + 22, 150)
        s.line(m, 0, o, 0)
        if text.startswith("logamp"):
            s.line(m, 0, route, 0)
    s.ui("ezdac~", 20, 130, 45, 45)
    ms = s.spectrum_display(o, 20, 275, 256, *DECIBELS)
    for bx in s.boxes:
        if bx["box"].get("text", "").startswith("setminmax"):
            s.line(bx["box"]["id"], 0, ms, 0)
    s.comment("the display follows: its size the lists' length, its range the amplitude scale", 20, 470, 520)

    d = Tab("domain")
    title(d, "lyr.spectrum~", "The analysed frequency range, in Hz.")
    src = d.obj("cycle~ 440", 20, 90)
    o = d.obj("lyr.spectrum~ 4096 2 @domain 0 2000", 20, 200)
    d.line(src, 0, o, 0)
    for i, text in enumerate(["domain 0 2000", "domain 100 5000", "domain 0 22050"]):
        m = d.message(text, 130 + 130 * i, 120)
        d.line(m, 0, o, 0)
    d.comment("low and high edge; a low edge below 0 or a high edge above half the sample rate is "
              "corrected and reported in the console", 130, 70, 420)
    d.ui("ezdac~", 560, 150, 45, 45)
    d.spectrum_display(o, 20, 235, 185, *DECIBELS)
    d.comment("the lists get shorter with the range: one entry per FFT bin between the edges "
              "(185 from 0 to 2000 Hz at 44.1 kHz); the display follows", 20, 430, 520)

    return [b, s, d]


# ---------------------------------------------------------------- lyr.centroid~

def centroid():
    b = Tab("basic")
    title(b, "lyr.centroid~", "Spectral centroid of a signal in Hz, as a signal.")
    src = b.obj("cycle~ 1000", 20, 90)
    b.ui("ezdac~", 460, 80, 45, 45)
    o = b.obj("lyr.centroid~ 1024 4", 20, 160)
    b.line(src, 0, o, 0)
    b.comment("window size 1024, 4 overlapping frames", 180, 160, 300)
    snap = b.obj("snapshot~ 100", 20, 200)
    b.line(o, 0, snap, 0)
    f = b.ui("flonum", 20, 240, 90)
    b.line(snap, 0, f, 0)
    b.comment("Hz: power-weighted mean bin, updated each time a frame's pass completes", 120, 240, 420)

    s = Tab("scales")
    title(s, "lyr.centroid~", "Weights from powers or from decibels.")
    src = s.obj("noise~", 20, 90)
    m0 = s.message("logamp 0", 120, 90)
    m1 = s.message("logamp 1", 220, 90)
    s.comment("power weights (default)", 120, 115, 100)
    s.comment("decibel weights, mirrored about half the sample rate", 220, 115, 220)
    o = s.obj("lyr.centroid~ 2048 2 @logamp 0", 20, 170)
    for x in (src, m0, m1):
        s.line(x, 0, o, 0)
    s.ui("ezdac~", 460, 80, 45, 45)
    snap = s.obj("snapshot~ 100", 20, 210)
    s.line(o, 0, snap, 0)
    f = s.ui("flonum", 20, 250, 90)
    s.line(snap, 0, f, 0)

    return [b, s]


# ---------------------------------------------------------------- lyr.distance

def distance():
    b = Tab("basic")
    title(b, "lyr.distance", "Nearest of up to 25 stored reference vectors.")
    b.comment("store references on the right: key, then values", 260, 70, 330)
    refs = [b.message(t, 260 + 90 * i, 95) for i, t in enumerate(["1 0 0 0", "2 1 1 1", "3 5 5 5"])]
    b.comment("compare on the left", 20, 70, 200)
    ins = [b.message(t, 20 + 75 * i, 95) for i, t in enumerate(["0 0 1", "4 5 6"])]
    o = b.obj("lyr.distance", 20, 160, 260)
    for m in refs:
        b.line(m, 0, o, 1)
    for m in ins:
        b.line(m, 0, o, 0)
    f = b.ui("flonum", 20, 200, 60)
    b.line(o, 0, f, 0)
    b.comment("closest key", 20, 225, 90)
    b.display(o, 1, 120, 200, 150)
    b.comment("its values", 120, 255, 90)
    b.display(o, 2, 290, 200, 250)
    b.comment("distances, key 1 first", 290, 255, 200)

    w = Tab("matching")
    title(w, "lyr.distance", "Store references, then match inputs of any length.")
    w.comment("1. clear the table", 20, 70, 200)
    clear = w.message("clear", 20, 95)
    w.comment("2. store: the first number is the key (1 to 25), the rest the values", 20, 125, 450)
    refs = [w.message(t, 20 + 125 * i, 150) for i, t in enumerate(["1 1 2 3 4", "2 4 3 2 1", "5 2 2 2 2 2 2 2 2"])]
    w.comment("3. match: lists of any length compare after resampling to 350 elements", 20, 180, 450)
    ins = [w.message(t, 20 + 90 * i, 205) for i, t in enumerate(["1 2 3 4", "4 3 2 1", "2", "2.5 2.5"])]
    bang = w.message("bang", 400, 205)
    o = w.obj("lyr.distance", 20, 250, 260)
    w.line(clear, 0, o, 0)
    w.line(bang, 0, o, 0)
    for m in refs:
        w.line(m, 0, o, 1)
    for m in ins:
        w.line(m, 0, o, 0)
    f = w.ui("flonum", 20, 290, 60)
    w.line(o, 0, f, 0)
    w.display(o, 1, 120, 290, 150)
    w.display(o, 2, 290, 290, 250)
    w.comment("bang compares the last input again; an empty table sends nothing", 20, 360, 450)

    m = Tab("metrics")
    title(m, "lyr.distance", "Metric, order and element weights.")
    rows = ["mode 0", "mode 1", "mode 2", "order 4", "useweights 0", "useweights 1", "weights 1 3", "weights 1"]
    boxes = [m.message(t, 20 + 115 * (i % 4), 95 + 35 * (i // 4)) for i, t in enumerate(rows)]
    m.comment("mode: 0 Manhattan, 1 Euclidean, 2 Minkowsky (order 3, or the last order message)", 20, 65, 520)
    m.comment("weights: stretched over the 350 elements; used while useweights is 1", 20, 165, 520)
    ref1 = m.message("1 2 2", 360, 190)
    inp = m.message("1 5", 20, 190)
    o = m.obj("lyr.distance @mode 0", 20, 240, 360)
    for bx in boxes:
        m.line(bx, 0, o, 0)
    m.line(ref1, 0, o, 1)
    m.line(inp, 0, o, 0)
    f = m.ui("flonum", 20, 280, 60)
    m.line(o, 0, f, 0)
    m.display(o, 2, 290, 280, 250)
    m.comment("Manhattan: 1 5 against 2 2 is 4; Euclidean: the square root of 10", 20, 350, 520)

    return [b, w, m]


# ---------------------------------------------------------------- lyr.average

def average():
    b = Tab("basic")
    title(b, "lyr.average", "Running mean of the last inputs, numbers or lists element by element.")
    texts = ["1", "2.5", "10", "1 2 3", "4 5 6", "bang", "clear"]
    boxes = [b.message(t, 20 + 60 * i, 95) for i, t in enumerate(texts)]
    b.comment("numbers, lists; bang repeats, clear restarts", 20, 70, 400)
    attrs = [b.message(t, 20 + 80 * i, 135) for i, t in enumerate(["size 4", "size 10", "mode 0", "mode 3"])]
    o = b.obj("lyr.average", 20, 185)
    for bx in boxes + attrs:
        b.line(bx, 0, o, 0)
    b.display(o, 0, 20, 220, 300)
    b.comment("size: how many inputs (1 to 256, default 10); a change of input kind restarts", 20, 280, 520)

    m = Tab("means")
    title(m, "lyr.average", "The four means of the same inputs.")
    ins = [m.message(t, 20 + 70 * i, 90) for i, t in enumerate(["1", "2", "4", "8", "clear"])]
    names = ["Arithmetic", "Geometric", "Harmonic", "Quadratic"]
    for i, name in enumerate(names):
        x, y = 20 + 290 * (i % 2), 130 + 120 * (i // 2)
        m.comment(f"mode {i}: {name}", x, y, 200)
        o = m.obj(f"lyr.average @mode {i} @size 4", x, y + 25)
        for bx in ins:
            m.line(bx, 0, o, 0)
        m.display(o, 0, x, y + 55, 200)

    return [b, m]


# ---------------------------------------------------------------- lyr.smooth

def smooth():
    b = Tab("basic")
    title(b, "lyr.smooth", "Exponential smoothing of numbers and lists.")
    texts = ["0", "10", "2.5", "1 2 3", "10 20 30", "bang", "clear"]
    boxes = [b.message(t, 20 + 80 * i, 105) for i, t in enumerate(texts)]
    b.comment("the first input is sent as it is; each later one moves the result 2 / (size + 1) of the way",
              20, 65, 560)
    attrs = [b.message(t, 20 + 80 * i, 140) for i, t in enumerate(["size 1", "size 3", "size 10"])]
    o = b.obj("lyr.smooth", 20, 185)
    for bx in boxes + attrs:
        b.line(bx, 0, o, 0)
    b.display(o, 0, 20, 220, 300)
    b.comment("bang repeats the last result; clear restarts; size 1 passes the input through", 20, 280, 520)

    return [b]


# ---------------------------------------------------------------- lyr.rlg

def rlg():
    b = Tab("basic")
    title(b, "lyr.rlg", "Random lists, each element between its own minimum and maximum.")
    bang = b.message("bang", 20, 95)
    attrs = [b.message(t, 80 + 75 * i, 95) for i, t in enumerate(["size 5", "size 10", "mode 0", "mode 1"])]
    attrs += [b.message(t, 80 + 75 * i, 135) for i, t in enumerate(["seed 7", "seed 0"])]
    b.comment("seed N: the same lists again after each seed N; seed 0: from the time of day", 80, 160, 400)
    b.comment("minimum", 400, 70, 80)
    mins = [b.message(t, 400 + 45 * i, 95) for i, t in enumerate(["0", "-5"])]
    b.comment("maximum", 500, 120, 80)
    maxs = [b.message(t, 500 + 45 * i, 145) for i, t in enumerate(["5", "10"])]
    o = b.obj("lyr.rlg", 20, 205, 520)
    for bx in [bang] + attrs:
        b.line(bx, 0, o, 0)
    for bx in mins:
        b.line(bx, 0, o, 1)
    for bx in maxs:
        b.line(bx, 0, o, 2)
    b.display(o, 0, 20, 240, 520)
    b.comment("mode 0: integers (truncated toward zero), mode 1: floats", 20, 300, 520)

    r = Tab("bounds")
    title(r, "lyr.rlg", "One bound per element: lists stretched to the list length.")
    bang = r.message("bang", 20, 95)
    r.comment("a list of bounds is stretched or thinned to the list size", 20, 70, 520)
    mins = [r.message(t, 120 + 80 * i, 95) for i, t in enumerate(["0 5", "0"])]
    maxs = [r.message(t, 320 + 90 * i, 125) for i, t in enumerate(["5 10", "2.5 5 7.5 10"])]
    o = r.obj("lyr.rlg @size 8 @mode 1", 20, 185, 520)
    r.line(bang, 0, o, 0)
    for bx in mins:
        r.line(bx, 0, o, 1)
    for bx in maxs:
        r.line(bx, 0, o, 2)
    r.display(o, 0, 20, 220, 520)
    r.comment("a minimum above its maximum is swapped with it at the next bang", 20, 280, 520)

    return [b, r]


# ---------------------------------------------------------------- lyr.gaussian

def gaussian():
    b = Tab("basic")
    title(b, "lyr.gaussian", "Normal probability density, and the curve's full width at half maximum.")
    b.comment("value", 20, 70, 80)
    vals = [b.message(t, 20 + 45 * i, 95) for i, t in enumerate(["0", "1", "-1.5"])]
    b.comment("standard deviation", 180, 110, 150)
    devs = [b.message(t, 180 + 45 * i, 135) for i, t in enumerate(["1", "2", "0.5"])]
    b.comment("expectation", 340, 150, 100)
    exps = [b.message(t, 340 + 45 * i, 175) for i, t in enumerate(["0", "5"])]
    o = b.obj("lyr.gaussian 1 0", 20, 215, 400)
    for bx in vals:
        b.line(bx, 0, o, 0)
    for bx in devs:
        b.line(bx, 0, o, 1)
    for bx in exps:
        b.line(bx, 0, o, 2)
    d = b.ui("flonum", 20, 255, 90)
    fw = b.ui("flonum", 300, 255, 90)
    b.line(o, 0, d, 0)
    b.line(o, 1, fw, 0)
    b.comment("density", 20, 280, 90)
    b.comment("FWHM, sent when the deviation arrives", 300, 280, 250)
    b.comment("arguments: standard deviation (default 1, must be above 0), expectation (default 0)", 20, 320, 520)

    return [b]


OBJECTS = {"lyr.statistic": statistic, "lyr.spectrum~": spectrum, "lyr.centroid~": centroid,
           "lyr.distance": distance, "lyr.average": average, "lyr.smooth": smooth, "lyr.rlg": rlg,
           "lyr.gaussian": gaussian}


def help_patcher(tabs):
    """Each tab in its own "p NAME" subpatcher shown as a tab, as Max's own help files
    have them: "basic" first (basic_tab), the others, and last "?" (q_tab), left empty
    for Max to fill from the reference page."""
    top = Tab("top")
    height = max([480] + [b["box"]["patching_rect"][1] + b["box"]["patching_rect"][3] + 20
                          for tab in tabs for b in tab.boxes])
    names = {"basic": "basic_tab", "?": "q_tab"}
    for i, tab in enumerate(tabs + [Tab("?")]):
        text = f"p {tab.name}"
        box = {"maxclass": "newobj", "text": text, "numinlets": 0, "numoutlets": 0,
               "patching_rect": [20 + 110 * i, 20, box_width(text, FONT_SIZE), 22], "showontab": 1,
               "patcher": tab.patcher([0, 26, 620, height], showontab=1)}
        if tab.name in names:
            box["varname"] = names[tab.name]
        top._add(box)
    return {"patcher": top.patcher([100, 100, 620, height + 40], showrootpatcherontab=0, showontab=0)}


def render(cls):
    return json.dumps(help_patcher(OBJECTS[cls]()), indent="\t") + "\n"


def main(argv):
    check = "--check" in argv
    args = [a for a in argv if a != "--check"]
    folder = args[0] if args else os.path.dirname(os.path.abspath(__file__))
    outputs = {os.path.join(folder, f"{cls}.maxhelp"): render(cls) for cls in OBJECTS}
    return write_or_check(outputs, check, "help/make_help.py")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
