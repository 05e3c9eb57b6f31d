"""Every object's numbers through the module against lyr-host on the same input,
bit for bit at float32 (what the runner prints and records). The centroid is
taken with exact=True: the object's stream, values of frames without input
included."""
import numpy as np
import pytest
import soundfile

import lyr
from conftest import same_bits, mixed_signal


# (window, overlap, creation attributes, module keywords, runner sample rate, vector size)
# The runner polls every 3 ms, which with a hop of 256 samples or more is each
# frame's list once, in the order they complete: the module's default.
EVERY_FRAME = [
    (1024, 2, "", {}, 44100, 64),
    (1024, 4, "@logamp 0 @logfreq 1 @smooth 1", dict(logamp=0, logfreq=1, smooth=1), 44100, 64),
    (512, 2, "@domain 100. 5000. @resize 1 @smooth 3", dict(domain=(100.0, 5000.0), resize=1, smooth=3), 44100, 64),
    (2048, 8, "@domain 0 300.", dict(domain=(0, 300.0)), 48000, 32),
    (16384, 2, "@logamp 0", dict(logamp=0), 44100, 64),
]


@pytest.mark.parametrize("window,overlap,attributes,keywords,sr,vs", EVERY_FRAME)
def test_spectrum_every_frame(host, wav, window, overlap, attributes, keywords, sr, vs):
    x = mixed_signal(1.5, sr)
    lines = host.run(f"new s lyr.spectrum~ {window} {overlap} @interval 3 {attributes}\n"
                     f"audio s {wav(x, sr)}\ndsp on\nrun {len(x)}smp\n", sr=sr, vs=vs)
    want = host.lists(lines, "s:0")
    got = lyr.spectrum(x, sr, window, overlap, **keywords).values
    assert len(want) > 3
    # A list completed in the last samples, after the runner's last poll, is the module's alone.
    assert len(got) - len(want) in (0, 1)
    same_bits(got[:len(want)], np.array(want))


# The object's own clock (first poll at 10 ms, then every interval), which
# skips lists where frames complete faster than it polls.
SCHEDULED = [
    (256, 2, 10, "", {}, 44100, 64),
    (1024, 8, 7, "@smooth 2 @logfreq 1", dict(smooth=2, logfreq=1), 44100, 128),
    (1024, 4, 5, "@logamp 0 @resize 1", dict(logamp=0, resize=1), 48000, 32),
    (64, 1, 3, "", {}, 22050, 1),
]


@pytest.mark.parametrize("window,overlap,interval,attributes,keywords,sr,vs", SCHEDULED)
def test_spectrum_poll_schedule(host, wav, window, overlap, interval, attributes, keywords, sr, vs):
    x = mixed_signal(1.0, sr)
    lines = host.run(f"new s lyr.spectrum~ {window} {overlap} @interval {interval} {attributes}\n"
                     f"audio s {wav(x, sr)}\ndsp on\nrun {len(x)}smp\n", sr=sr, vs=vs)
    want = host.lists(lines, "s:0")
    got = lyr.spectrum(x, sr, window, overlap, interval=interval, vector_size=vs, **keywords).values
    assert len(want) > 3
    same_bits(got, np.array(want))


def test_spectrum_settings_changed_between_chunks(host, wav):
    # The runner's runs end on whole vectors: chunks of 345 and 344 vectors of 64.
    x = mixed_signal(1.0)[:44096]
    lines = host.run(f"new s lyr.spectrum~ 512 4 @interval 10\naudio s {wav(x)}\ndsp on\nrun 22080smp\n"
                     "s interval 7\ns logamp 0\ns smooth 2\ns logfreq 1\nrun 22016smp\n")
    want = host.lists(lines, "s:0")
    s = lyr.Spectrum(44100, 512, 4, interval=10)
    first = s.process(x[:22080]).values
    s.interval, s.logamp, s.smooth, s.logfreq = 7, 0, 2, 1
    second = s.process(x[22080:]).values
    assert len(first) > 3 and len(second) > 3
    same_bits(np.concatenate([first, second]), np.array(want))


@pytest.mark.parametrize("window,overlap,logamp,sr", [(1024, 2, 0, 44100), (1024, 4, 1, 44100), (256, 8, 0, 48000),
                                                      (2, 1, 0, 44100), (4096, 3, 1, 96000)])
def test_centroid_signal(host, wav, tmp_path, window, overlap, logamp, sr):
    x = mixed_signal(1.0, sr)
    out = tmp_path / "centroid.wav"
    host.run(f"new c lyr.centroid~ {window} {overlap} @logamp {logamp}\naudio c {wav(x, sr)}\n"
             f"record c:0 {out}\ndsp on\nrun {len(x)}smp\n", sr=sr)
    want, _ = soundfile.read(out, dtype="float32")
    values, _, samples, signal = lyr.centroid(x, sr, window, overlap, logamp=logamp, exact=True)
    same_bits(signal, want)
    # Every frame's value is where the signal takes it, and the signal holds it until the next.
    assert len(values) > 0
    same_bits(signal[samples], values)
    steps = np.flatnonzero(np.diff(signal.view(np.uint32))) + 1
    assert set(steps) <= set(samples)


def test_centroid_logamp_changed_between_chunks(host, wav, tmp_path):
    x = mixed_signal(1.0)[:44096]
    out = tmp_path / "centroid.wav"
    host.run(f"new c lyr.centroid~ 1024 4\naudio c {wav(x)}\nrecord c:0 {out}\ndsp on\nrun 22080smp\n"
             "c logamp 1\nrun 22016smp\n")
    want, _ = soundfile.read(out, dtype="float32")
    c = lyr.Centroid(44100, 1024, 4, exact=True)
    first = c.process(x[:22080]).signal
    c.logamp = 1
    same_bits(np.concatenate([first, c.process(x[22080:]).signal]), want)


def test_statistic(host):
    rng = np.random.default_rng(3)
    cases = [rng.standard_normal(50), rng.uniform(-1e3, 1e3, 7), np.array([2.5]), np.array([1.0, 1.0, 1.0]),
             np.array([1, 2, 3, 4.5]), rng.lognormal(0, 2, 300), np.array([1e30, -1e30, 3.0])]
    script = "new st lyr.statistic\n" + "".join("st list " + " ".join(repr(float(v)) for v in c) + "\n" for c in cases)
    want = host.lists(host.run(script), "st:0")
    assert len(want) == len(cases)
    for values, row in zip(cases, want):
        same_bits(lyr.statistic(values), row)


def test_distance(host):
    rng = np.random.default_rng(5)
    refs = {k: rng.uniform(-2, 2, n) for k, n in [(1, 350), (2, 17), (4, 700), (7, 3)]}
    words = lambda v: " ".join(repr(float(e)) for e in v)  # noqa: E731
    d = lyr.Distance()
    script = ["new d lyr.distance"]
    got = []
    for k, v in refs.items():
        script.append(f"d:1 {k} {words(v)}")
        d.store(k, v)
    # (runner line, what the module does for it)
    steps = [(f"d {words(rng.uniform(-2, 2, 350))}", None), ("d 0.25", 0.25), ("d mode 0", "mode0"),
             (f"d {words(rng.uniform(-2, 2, 40))}", None), ("d mode 2", "mode2"), ("d order 5", "order5"),
             (f"d weights {words(rng.uniform(0, 3, 350))}", "weights"), ("d useweights 1", "use"), ("d bang", "bang"),
             (f"d {words(rng.uniform(-2, 2, 900))}", None), ("d mode 2", "mode2"), ("d order 60", "order60"), ("d bang", "bang")]
    for line, action in steps:
        if action is None:
            values = np.array([float(w) for w in line.split()[1:]])
            script.append(line)
            got.append(d.match(values))
            continue
        script.append(line)
        if isinstance(action, float):
            got.append(d.match(action))
        elif action.startswith("mode"):
            d.mode = int(action[4:])
        elif action.startswith("order"):
            d.order = int(action[5:])
            got.append(d.match())
        elif action == "weights":
            d.weights(np.array([float(w) for w in line.split()[2:]]))
            got.append(d.match())
        elif action == "use":
            d.useweights = 1
        else:
            got.append(d.match())
    lines = host.run("\n".join(script) + "\n")
    keys = [int(float(line.split()[-1])) for line in lines if line.startswith("d:0 ")]
    values, distances = host.lists(lines, "d:1"), host.lists(lines, "d:2")
    assert len(keys) == len(got) == len(values) == len(distances)
    for (key, v, dist), k, wv, wd in zip(got, keys, values, distances):
        assert key == k
        same_bits(v, wv)
        same_bits(dist, wd)


def test_average_and_smooth(host):
    # ints, floats (single precision), lists of two lengths, clear and a new size on the way
    inputs = [3, 4, 0.1, 2.7, 1e-3, [1, 2.5, 3], [4, 5, 6], [0.3, 0.7, 1.1], "clear", [2, 2, 2], "size 3",
              [1, 9, 4], [5, 1, 1], [7, 7, 7], [1, 2], 5, 6, 7.25]

    def words(x):
        return " ".join(repr(float(v)) if isinstance(v, float) else str(v) for v in x)

    for cls, creation, modes in [("lyr.average", "a", (0, 1, 2, 3)), ("lyr.smooth", "m", (None,))]:
        for mode in modes:
            obj = lyr.Average(mode=mode) if mode is not None else lyr.Smooth()
            script = [f"new {creation} {cls}" + (f" @mode {mode}" if mode is not None else "")]
            got = []
            for x in inputs:
                if x == "clear":
                    script.append(f"{creation} clear")
                    obj.clear()
                elif isinstance(x, str):
                    script.append(f"{creation} {x}")
                    obj.size = int(x.split()[1])
                else:
                    script.append(f"{creation} {words(x) if isinstance(x, list) else words([x])}")
                    got.append(obj.input(np.array(x, dtype=np.float64) if isinstance(x, list) else x))
            script.append(f"{creation} bang")
            got.append(obj.last)
            want = host.lists(host.run("\n".join(script) + "\n"), f"{creation}:0")
            assert len(want) == len(got), cls
            for g, w in zip(got, want):
                same_bits(g, w)


def test_average_and_smooth_functions_are_streams():
    x = mixed_signal(0.01)[:300].astype(np.float64)
    a = lyr.Average(size=7, mode=3)
    same_bits(lyr.average(x, size=7, mode=3), np.concatenate([a.input(float(v)) for v in x]))
    rows = x[:296].reshape(-1, 8)
    s = lyr.Smooth(size=4)
    same_bits(lyr.smooth(rows, size=4), np.array([s.input(r) for r in rows]))


@pytest.mark.parametrize("cls,size", [("lyr.average", 2), ("lyr.smooth", 3)])
def test_ints_enter_as_the_object_takes_them(host, cls, size):
    # An int enters in single precision (16777217 as 16777216), a list's ints exactly.
    script = f"new o {cls} @size {size}\no 16777217\no 1\no list 16777217\no list 1\n"
    want = host.lists(host.run(script), "o:0")
    obj = lyr.Average(size=size) if cls == "lyr.average" else lyr.Smooth(size=size)
    got = [obj.input(16777217), obj.input(np.int64(1)), obj.input([16777217]), obj.input(np.array([1]))]
    assert len(want) == 4 and want[1][0] != want[3][0]
    for g, w in zip(got, want):
        same_bits(g, w)
    stream = lyr.average if cls == "lyr.average" else lyr.smooth
    same_bits(stream(np.array([16777217, 1]), size=size), np.concatenate(want[:2]))
    same_bits(stream(np.array([[16777217], [1]]), size=size), np.array(want[2:]))


def test_gaussian(host):
    xs = [0, 0.3, -1.7, 12.5, 1e-7, 3]
    params = [(1, 0), (0.25, 1.5), (7.5, -2), (1e-3, 0)]
    script, want_d, want_w = ["new g lyr.gaussian"], [], []
    for dev, mu in params:
        script += [f"g:2 {mu!r}", f"g:1 {dev!r}"] + [f"g {x!r}" for x in xs]
        want_d += [lyr.gaussian(x, dev, mu) for x in xs]
        want_w.append(lyr.fwhm(dev))
    lines = host.run("\n".join(script) + "\n")
    same_bits(np.concatenate(host.lists(lines, "g:0")), want_d)
    same_bits(np.concatenate(host.lists(lines, "g:1")), want_w)
    same_bits(lyr.gaussian(np.array(xs), 0.25, 1.5), want_d[len(xs):2 * len(xs)])


@pytest.mark.parametrize("mode", [0, 1])
def test_rlg(host, mode):
    script = f"""new r lyr.rlg @mode {mode}
r seed 42
r bang
r:1 -3.5
r:2 4
r size 20
r bang
r:1 list 1 2 3
r:2 list 10 0 10.5 7
r bang
r size 5
r bang
"""
    want = host.lists(host.run(script), "r:0", dtype=np.int32 if mode == 0 else np.float32)
    r = lyr.Rlg(seed=42, mode=mode)
    got = [r.bang()]
    r.minimum(-3.5)
    r.maximum(4)
    r.size = 20
    got.append(r.bang())
    r.minimum([1, 2, 3])
    r.maximum([10, 0, 10.5, 7])
    got.append(r.bang())
    r.size = 5
    got.append(r.bang())
    assert len(want) == 4
    for g, w in zip(got, want):
        assert g.dtype == (np.int32 if mode == 0 else np.float32)
        if mode == 0:
            assert np.array_equal(g, w)
        else:
            same_bits(g, w)
