"""The tabs of lyr.distance's help patcher (see tools/lyrgen/help.py)."""


def tabs(cls, p):
    b = p.tab("basic")
    b.title(cls, "Nearest of up to 25 stored reference vectors.")
    b.comment("store references on the right: key, then values", 260, 70, 330)
    refs = [b.message(t, 260 + 90 * i, 95) for i, t in enumerate(["1 0 0 0", "2 1 1 1", "3 5 5 5"])]
    b.comment("compare on the left", 20, 70, 200)
    ins = [b.message(t, 20 + 75 * i, 95) for i, t in enumerate(["0 0 1", "4 5 6"])]
    o = b.obj(cls, 20, 160, 260)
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

    w = p.tab("matching")
    w.title(cls, "Store references, then match inputs of any length.")
    w.comment("1. clear the table", 20, 70, 200)
    clear = w.message("clear", 20, 95)
    w.comment("2. store: the first number is the key (1 to 25), the rest the values", 20, 125, 450)
    refs = [w.message(t, 20 + 125 * i, 150) for i, t in enumerate(["1 1 2 3 4", "2 4 3 2 1", "5 2 2 2 2 2 2 2 2"])]
    w.comment("3. match: lists of any length compare after resampling to 350 elements", 20, 180, 450)
    ins = [w.message(t, 20 + 90 * i, 205) for i, t in enumerate(["1 2 3 4", "4 3 2 1", "2", "2.5 2.5"])]
    bang = w.message("bang", 400, 205)
    o = w.obj(cls, 20, 250, 260)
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

    m = p.tab("metrics")
    m.title(cls, "Metric, order and element weights.")
    rows = ["mode 0", "mode 1", "mode 2", "order 4", "useweights 0", "useweights 1", "weights 1 3", "weights 1"]
    boxes = [m.message(t, 20 + 115 * (i % 4), 95 + 35 * (i // 4)) for i, t in enumerate(rows)]
    m.comment("mode: 0 Manhattan, 1 Euclidean, 2 Minkowsky (order 3, or the last order message)", 20, 65, 520)
    m.comment("weights: stretched over the 350 elements; used while useweights is 1", 20, 165, 520)
    ref1 = m.message("1 2 2", 360, 190)
    inp = m.message("1 5", 20, 190)
    o = m.obj(f"{cls} @mode 0", 20, 240, 360)
    for bx in boxes:
        m.line(bx, 0, o, 0)
    m.line(ref1, 0, o, 1)
    m.line(inp, 0, o, 0)
    f = m.ui("flonum", 20, 280, 60)
    m.line(o, 0, f, 0)
    m.display(o, 2, 290, 280, 250)
    m.comment("Manhattan: 1 5 against 2 2 is 4; Euclidean: the square root of 10", 20, 350, 520)

    return [b, w, m]
