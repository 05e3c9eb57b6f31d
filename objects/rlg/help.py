"""The tabs of lyr.rlg's help patcher (see tools/lyrgen/help.py)."""


def tabs(cls, p):
    b = p.tab("basic")
    b.title(cls, "Random lists, each element between its own minimum and maximum.")
    bang = b.message("bang", 20, 95)
    attrs = [b.message(t, 80 + 75 * i, 95) for i, t in enumerate(["size 5", "size 10", "mode 0", "mode 1"])]
    attrs += [b.message(t, 80 + 75 * i, 135) for i, t in enumerate(["seed 7", "seed 0"])]
    b.comment("seed N: the same lists again after each seed N; seed 0: from the time of day", 80, 160, 400)
    b.comment("minimum", 400, 70, 80)
    mins = [b.message(t, 400 + 45 * i, 95) for i, t in enumerate(["0", "-5"])]
    b.comment("maximum", 500, 120, 80)
    maxs = [b.message(t, 500 + 45 * i, 145) for i, t in enumerate(["5", "10"])]
    o = b.obj(cls, 20, 205, 520)
    for bx in [bang] + attrs:
        b.line(bx, 0, o, 0)
    for bx in mins:
        b.line(bx, 0, o, 1)
    for bx in maxs:
        b.line(bx, 0, o, 2)
    b.display(o, 0, 20, 240, 520)
    b.comment("mode 0: integers (truncated toward zero), mode 1: floats", 20, 300, 520)

    r = p.tab("bounds")
    r.title(cls, "One bound per element: lists stretched to the list length.")
    bang = r.message("bang", 20, 95)
    r.comment("a list of bounds is stretched or thinned to the list size", 20, 70, 520)
    mins = [r.message(t, 120 + 80 * i, 95) for i, t in enumerate(["0 5", "0"])]
    maxs = [r.message(t, 320 + 90 * i, 125) for i, t in enumerate(["5 10", "2.5 5 7.5 10"])]
    o = r.obj(f"{cls} @size 8 @mode 1", 20, 185, 520)
    r.line(bang, 0, o, 0)
    for bx in mins:
        r.line(bx, 0, o, 1)
    for bx in maxs:
        r.line(bx, 0, o, 2)
    r.display(o, 0, 20, 220, 520)
    r.comment("a minimum above its maximum is swapped with it at the next bang", 20, 280, 520)

    return [b, r]
