"""The tabs of lyr.gaussian's help patcher (see tools/lyrgen/help.py)."""


def tabs(cls, p):
    b = p.tab("basic")
    b.title(cls, "Normal probability density, and the curve's full width at half maximum.")
    b.comment("value", 20, 70, 80)
    vals = [b.message(t, 20 + 45 * i, 95) for i, t in enumerate(["0", "1", "-1.5"])]
    b.comment("standard deviation", 180, 110, 150)
    devs = [b.message(t, 180 + 45 * i, 135) for i, t in enumerate(["1", "2", "0.5"])]
    b.comment("expectation", 340, 150, 100)
    exps = [b.message(t, 340 + 45 * i, 175) for i, t in enumerate(["0", "5"])]
    o = b.obj(f"{cls} 1 0", 20, 215, 400)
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
