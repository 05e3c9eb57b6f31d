"""The tabs of lyr.statistic's help patcher (see tools/lyrgen/help.py)."""


def tabs(cls, p):
    b = p.tab("basic")
    b.title(cls, "Eight descriptive statistics of a list of numbers.")
    m1 = b.message("1 2 3 4", 20, 90)
    m2 = b.message("2. 2. 2. 2. 2.", 100, 90)
    m3 = b.message("0.5 3.25 -1.5 8. 2.", 220, 90)
    bang = b.message("bang", 400, 90)
    b.comment("a list in: the statistics out; bang repeats the last result", 20, 65, 420)
    o = b.obj(cls, 20, 140)
    for m in (m1, m2, m3, bang):
        b.line(m, 0, o, 0)
    b.display(o, 0, 20, 180, 520)
    b.comment("minimum, maximum, mean, sample variance, standard deviation, standard error, "
              "skewness, excess kurtosis", 20, 240, 520)
    b.comment("A variance of 0 is reported as 1e-06, so that the values after it stay finite.", 20, 285, 520)
    b.comment("Minimum and maximum are the true extremes of the list, whatever its range "
              "(they are not held to 2000 and -2000).", 20, 310, 520)
    return [b]
