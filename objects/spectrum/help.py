"""The tabs of lyr.spectrum~'s help patcher (see tools/lyrgen/help.py)."""


def tabs(cls, p):
    b = p.tab("basic")
    b.title(cls, "Magnitude spectrum of a signal, in overlapped FFT frames, sent as lists.")
    b.comment("window size 1024, 2 overlapping frames: 512 entries from 0 Hz to half the sample rate",
              200, 175, 380)
    src = b.obj("cycle~ 1000", 20, 100)
    b.ui("ezdac~", 540, 70, 45, 45)
    b.comment("start audio", 530, 120, 80)
    texts = ["interval 50", "interval 10", "smooth 1", "smooth 10"]
    boxes = [b.message(text, 120 + 100 * (i % 4), 100) for i, text in enumerate(texts)]
    b.comment("polling interval in ms; smoothing from list to list (1: none)", 120, 125, 400)
    o = b.obj(f"{cls} 1024 2", 20, 180)
    for x in [src] + boxes:
        b.line(x, 0, o, 0)
    b.spectrum_display(o, 20, 225, 512, *p.DECIBELS)
    b.comment("one list per polling interval, from the low to the high domain edge, in decibels "
              "(display: -70 to 10 dB)", 20, 420, 520)

    s = p.tab("scales")
    s.title(cls, "Amplitude and frequency scales, resizing.")
    src = s.obj("noise~", 20, 90)
    o = s.obj(f"{cls} 2048 4 @logfreq 1 @resize 1", 20, 240)
    s.line(src, 0, o, 0)
    rows = [("logamp 0", "magnitudes"), ("logamp 1", "decibels"), ("logfreq 0", "linear frequency axis"),
            ("logfreq 1", "logarithmic frequency axis"), ("resize 0", "one entry per bin"),
            ("resize 1", "256 entries")]
    # The display's range follows the amplitude scale: route and sel pick its setminmax.
    route = s.obj("route logamp", 120, 205)
    select = s.obj("sel 0 1", 230, 205)
    s.line(route, 0, select, 0)
    for i, (lo, hi) in enumerate([p.MAGNITUDES, p.DECIBELS]):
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
    ms = s.spectrum_display(o, 20, 275, 256, *p.DECIBELS)
    for bx in s.boxes:
        if bx["box"].get("text", "").startswith("setminmax"):
            s.line(bx["box"]["id"], 0, ms, 0)
    s.comment("the display follows: its size the lists' length, its range the amplitude scale", 20, 470, 520)

    d = p.tab("domain")
    d.title(cls, "The analysed frequency range, in Hz.")
    src = d.obj("cycle~ 440", 20, 90)
    o = d.obj(f"{cls} 4096 2 @domain 0 2000", 20, 200)
    d.line(src, 0, o, 0)
    for i, text in enumerate(["domain 0 2000", "domain 100 5000", "domain 0 22050"]):
        m = d.message(text, 130 + 130 * i, 120)
        d.line(m, 0, o, 0)
    d.comment("low and high edge; a low edge below 0 or a high edge above half the sample rate is "
              "corrected and reported in the console", 130, 70, 420)
    d.ui("ezdac~", 560, 150, 45, 45)
    d.spectrum_display(o, 20, 235, 185, *p.DECIBELS)
    d.comment("the lists get shorter with the range: one entry per FFT bin between the edges "
              "(185 from 0 to 2000 Hz at 44.1 kHz); the display follows", 20, 430, 520)

    return [b, s, d]
