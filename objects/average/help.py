"""The tabs of lyr.average's help patcher (see tools/lyrgen/help.py)."""


def tabs(cls, p):
    b = p.tab("basic")
    b.title(cls, "Running mean of the last inputs, numbers or lists element by element.")
    texts = ["1", "2.5", "10", "1 2 3", "4 5 6", "bang", "clear"]
    boxes = [b.message(t, 20 + 60 * i, 95) for i, t in enumerate(texts)]
    b.comment("numbers, lists; bang repeats, clear restarts", 20, 70, 400)
    attrs = [b.message(t, 20 + 80 * i, 135) for i, t in enumerate(["size 4", "size 10", "mode 0", "mode 3"])]
    o = b.obj(cls, 20, 185)
    for bx in boxes + attrs:
        b.line(bx, 0, o, 0)
    b.display(o, 0, 20, 220, 300)
    b.comment("size: how many inputs (1 to 256, default 10); a change of input kind restarts", 20, 280, 520)

    m = p.tab("means")
    m.title(cls, "The four means of the same inputs.")
    ins = [m.message(t, 20 + 70 * i, 90) for i, t in enumerate(["1", "2", "4", "8", "clear"])]
    names = ["Arithmetic", "Geometric", "Harmonic", "Quadratic"]
    for i, name in enumerate(names):
        x, y = 20 + 290 * (i % 2), 130 + 120 * (i // 2)
        m.comment(f"mode {i}: {name}", x, y, 200)
        o = m.obj(f"{cls} @mode {i} @size 4", x, y + 25)
        for bx in ins:
            m.line(bx, 0, o, 0)
        m.display(o, 0, x, y + 55, 200)

    return [b, m]
