"""The tabs of lyr.centroid~'s help patcher (see tools/lyrgen/help.py)."""


def tabs(cls, p):
    b = p.tab("basic")
    b.title(cls, "Spectral centroid of a signal in Hz, as a signal.")
    src = b.obj("cycle~ 1000", 20, 90)
    b.ui("ezdac~", 460, 80, 45, 45)
    o = b.obj(f"{cls} 1024 4", 20, 160)
    b.line(src, 0, o, 0)
    b.comment("window size 1024, 4 overlapping frames", 180, 160, 300)
    snap = b.obj("snapshot~ 100", 20, 200)
    b.line(o, 0, snap, 0)
    f = b.ui("flonum", 20, 240, 90)
    b.line(snap, 0, f, 0)
    b.comment("Hz: power-weighted mean bin, updated each time a frame's pass completes", 120, 240, 420)

    s = p.tab("scales")
    s.title(cls, "Weights from powers or from decibels.")
    src = s.obj("noise~", 20, 90)
    m0 = s.message("logamp 0", 120, 90)
    m1 = s.message("logamp 1", 220, 90)
    s.comment("power weights (default)", 120, 115, 100)
    s.comment("decibel weights, mirrored about half the sample rate", 220, 115, 220)
    o = s.obj(f"{cls} 2048 2 @logamp 0", 20, 170)
    for x in (src, m0, m1):
        s.line(x, 0, o, 0)
    s.ui("ezdac~", 460, 80, 45, 45)
    snap = s.obj("snapshot~ 100", 20, 210)
    s.line(o, 0, snap, 0)
    f = s.ui("flonum", 20, 250, 90)
    s.line(snap, 0, f, 0)

    return [b, s]
