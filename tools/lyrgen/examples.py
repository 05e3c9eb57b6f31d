"""The Max package's example patchers, examples/*.maxpat, and its overview,
extras/lyr.overview.maxpat (the Extras menu): a line per class of the build that
opens its help, with the digest of its documentation text, and one per example."""
import json
import os

from .build import SOURCE
from .patcher import DECIBELS, Tab
from .refpages import prose_path, read_prose

WIDTH = 640


def document(t, height):
    return {"patcher": t.patcher([100, 100, WIDTH, height])}


def height_of(t):
    return max(b["box"]["patching_rect"][1] + b["box"]["patching_rect"][3] for b in t.boxes) + 30


def live_spectrum(shapes):
    """The input's spectrum on a logarithmic frequency axis, as it sounds."""
    t = Tab("live spectrum", shapes)
    t.title("Live spectrum", "The spectrum of the audio input, 256 entries on a logarithmic frequency axis.")
    src = t.obj("adc~ 1", 20, 90)
    t.ui("ezdac~", 20, 125, 45, 45)
    t.comment("start audio; any signal can take the place of adc~", 75, 135, 330)
    texts = ["interval 30", "interval 100", "smooth 3", "smooth 20"]
    boxes = [t.message(text, 120 + 100 * i, 90) for i, text in enumerate(texts)]
    o = t.obj("lyr.spectrum~ 2048 2 @logfreq 1 @resize 1 @interval 30", 20, 190)
    t.line(src, 0, o, 0)
    for bx in boxes:
        t.line(bx, 0, o, 0)
    t.spectrum_display(o, 20, 225, 256, *DECIBELS, width=600, height=200)
    t.comment("low frequencies on the left, in decibels from -70 to 10; the display takes the lists' "
              "length as it changes", 20, 465, 600)
    return document(t, height_of(t))


def brightness_filter(shapes):
    """The input's brightness (its spectral centroid) sets a filter's cutoff."""
    t = Tab("brightness filter", shapes)
    t.title("Brightness to a filter", "The spectral centroid of the input sets the cutoff of a low-pass filter "
                                     "on noise: bright input opens it, dark input closes it.")
    src = t.obj("adc~ 1", 20, 90)
    t.ui("ezdac~", 560, 80, 45, 45)
    o = t.obj("lyr.centroid~ 1024 4", 20, 130)
    t.line(src, 0, o, 0)
    t.comment("the centroid in Hz, as a signal", 180, 130, 250)
    snap = t.obj("snapshot~ 30", 20, 170)
    t.line(o, 0, snap, 0)
    hz = t.ui("flonum", 20, 205, 80)
    t.line(snap, 0, hz, 0)
    t.comment("brightness, Hz", 110, 205, 150)
    scale = t.obj("scale 200. 5000. 300. 3000.", 20, 245)
    t.line(snap, 0, scale, 0)
    t.comment("centroids from 200 to 5000 Hz become cutoffs from 300 to 3000 Hz", 240, 245, 360)
    cutoff = t.ui("flonum", 20, 280, 80)
    t.line(scale, 0, cutoff, 0)
    t.comment("cutoff, Hz", 110, 280, 150)
    noise = t.obj("noise~", 300, 320)
    lores = t.obj("lores~ 1000 0.7", 20, 355)
    t.line(cutoff, 0, lores, 1)
    t.line(noise, 0, lores, 0)
    gain = t.obj("*~ 0.2", 20, 390)
    t.line(lores, 0, gain, 0)
    out = t.ui("ezdac~", 20, 425, 45, 45)
    t.line(gain, 0, out, 0)
    t.line(gain, 0, out, 1)
    messages = [t.message(text, 300 + 90 * i, 170) for i, text in enumerate(["logamp 0", "logamp 1"])]
    for m in messages:
        t.line(m, 0, o, 0)
    t.comment("weights: powers (0) or decibels (1)", 300, 195, 250)
    return document(t, height_of(t))


# Pitch-class profiles of six chords (C = element 1 ... B = element 12), stored under keys 1 to 6.
CHORDS = [("C major", [0, 4, 7]), ("C minor", [0, 3, 7]), ("F major", [5, 9, 0]), ("G major", [7, 11, 2]),
          ("A minor", [9, 0, 4]), ("D minor", [2, 5, 9])]


def profile(pitches):
    return " ".join("1" if i in pitches else "0" for i in range(12))


def chord_match(shapes):
    """Chords matched against stored pitch-class profiles, from played or random pitch sets."""
    t = Tab("chord matching", shapes)
    t.title("Chord matching", "Pitch-class sets (12 elements, C first) matched against six stored chords.")
    t.comment("1. the chords, stored when the patcher loads: key, then profile", 20, 65, 420)
    load = t.obj("loadbang", 20, 95)
    trigger = t.obj("t " + " ".join("b" for _ in CHORDS), 20, 130)
    t.line(load, 0, trigger, 0)
    stores = []
    for k, (name, pitches) in enumerate(CHORDS):
        stores.append(t.message(f"{k + 1} {profile(pitches)}", 200, 95 + 27 * k))
        t.comment(name, 380, 95 + 27 * k, 120)
        t.line(trigger, len(CHORDS) - 1 - k, stores[-1], 0)
    y = 95 + 27 * len(CHORDS) + 10
    t.comment("2. play a pitch set: the closest chord answers", 20, y, 420)
    played = [t.message(text, 20 + 170 * i, y + 25)
              for i, text in enumerate(["0 0 1 0 0 0 0 1 0 0 0 1", "1 0 0 1 0 0 0 1 0 0 0 0",
                                        "1 0 0 0 1 0 0 1 0 0 1 0"])]
    t.comment("G B D; C Eb G; C E G Bb", 20, y + 50, 300)
    t.comment("or random sets from lyr.rlg: 12 elements, each 0 or 1 (minimum 0, maximum 2, integers)",
              20, y + 80, 560)
    bounds = [t.message(text, 20 + 50 * i, y + 105) for i, text in enumerate(["0", "2"])]
    bang = t.message("bang", 130, y + 105)
    rlg = t.obj("lyr.rlg @size 12 @mode 0", 20, y + 140)
    t.line(bounds[0], 0, rlg, 1)
    t.line(bounds[1], 0, rlg, 2)
    t.line(bang, 0, rlg, 0)
    y += 185
    d = t.obj("lyr.distance @mode 1", 20, y, 280)
    for m in stores:
        t.line(m, 0, d, 1)
    t.line(rlg, 0, d, 0)
    for m in played:
        t.line(m, 0, d, 0)
    key = t.ui("number", 20, y + 40, 50)
    t.line(d, 0, key, 0)
    t.comment("key", 75, y + 40, 40)
    select = t.obj("sel " + " ".join(str(k + 1) for k in range(len(CHORDS))), 20, y + 75)
    t.line(d, 0, select, 0)
    names = [t.message(name, 20 + 85 * i, y + 130) for i, (name, _) in enumerate(CHORDS)]
    prepend = t.obj("prepend set", 20, y + 165)
    for i, m in enumerate(names):
        t.line(select, i, m, 0)
        t.line(m, 0, prepend, 0)
    shown = t.message("", 20, y + 195, 200)
    t.line(prepend, 0, shown, 0)
    t.comment("the closest chord", 230, y + 195, 200)
    t.display(d, 2, 330, y + 40, 290)
    t.comment("distances to the six chords", 330, y + 100, 290)
    return document(t, height_of(t))


def overview(build):
    """One line per object, each opening its help; the examples below."""
    t = Tab("overview")
    t.comment("lyr", 20, 10, 400, size=18)
    t.comment("Analysis and data objects. Click a name to open its help.", 20, 40, 500)
    control = t.obj("pcontrol", 20, 90 + 30 * (len(build.classes) + len(EXAMPLES)) + 40)
    y = 80
    for cls in build.classes:
        m = t.message(f"help {cls}", 20, y)
        t.line(m, 0, control, 0)
        t.comment(read_prose(prose_path(cls))["digest"], 170, y, 450)
        y += 30
    y += 15
    t.comment("Examples", 20, y, 200, size=13)
    y += 25
    for name, what in EXAMPLES.items():
        m = t.message(f"load {name}.maxpat", 20, y)
        t.line(m, 0, control, 0)
        t.comment(what, 240, y, 380)
        y += 30
    return document(t, height_of(t))


EXAMPLES = {
    "lyr.live-spectrum": "the input's spectrum, live",
    "lyr.brightness-filter": "the input's brightness sets a filter's cutoff",
    "lyr.chord-match": "chords matched with lyr.distance, from stored profiles",
}


def outputs(build):
    """The example patchers and the overview, as text."""
    shapes = build.shapes()
    made = {"lyr.live-spectrum": live_spectrum(shapes), "lyr.brightness-filter": brightness_filter(shapes),
            "lyr.chord-match": chord_match(shapes)}
    files = {os.path.join(SOURCE, "examples", f"{name}.maxpat"): made[name] for name in EXAMPLES}
    files[os.path.join(SOURCE, "extras", "lyr.overview.maxpat")] = overview(build)
    return {path: json.dumps(doc, indent="\t") + "\n" for path, doc in files.items()}
