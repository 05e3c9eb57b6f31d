"""The tabs of lyr.smooth's help patcher (see tools/lyrgen/help.py)."""


def tabs(cls, p):
    b = p.tab("basic")
    b.title(cls, "Exponential smoothing of numbers and lists.")
    texts = ["0", "10", "2.5", "1 2 3", "10 20 30", "bang", "clear"]
    boxes = [b.message(t, 20 + 80 * i, 105) for i, t in enumerate(texts)]
    b.comment("the first input is sent as it is; each later one moves the result 2 / (size + 1) of the way",
              20, 65, 560)
    attrs = [b.message(t, 20 + 80 * i, 140) for i, t in enumerate(["size 1", "size 3", "size 10"])]
    o = b.obj(cls, 20, 185)
    for bx in boxes + attrs:
        b.line(bx, 0, o, 0)
    b.display(o, 0, 20, 220, 300)
    b.comment("bang repeats the last result; clear restarts; size 1 passes the input through", 20, 280, 520)

    return [b]
