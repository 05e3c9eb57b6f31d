"""The module's own behaviour: numpy/scipy oracles, chunked streams against
whole arrays, input conversion, clear exceptions for bad input, the GIL
released during long analyses, and no thread of its own."""
import os
import threading

import numpy as np
import pytest
from scipy import stats

import lyr
from conftest import same_bits, mixed_signal

SR = 44100


def test_statistic_against_scipy():
    rng = np.random.default_rng(11)
    x = rng.gamma(2.0, 3.0, 1000).astype(np.float32)
    got = np.array(lyr.statistic(x))
    want = [x.min(), x.max(), x.mean(dtype=np.float64), x.var(ddof=1, dtype=np.float64),
            x.std(ddof=1, dtype=np.float64), stats.sem(x.astype(np.float64)),
            stats.skew(x.astype(np.float64), bias=False), stats.kurtosis(x.astype(np.float64), bias=False)]
    assert got.dtype == np.float32 and got.shape == (8,)
    assert np.allclose(got, want, rtol=2e-4)
    assert np.isnan(np.array(lyr.statistic([]))).all()
    nan_inside = lyr.statistic([1.0, np.nan, 3.0])
    assert nan_inside.minimum == 1.0 and nan_inside.maximum == 3.0


def test_gaussian_and_distance_oracles():
    xs = np.linspace(-4, 6, 41)
    assert np.allclose(lyr.gaussian(xs, 1.5, 1.0), stats.norm.pdf(np.float32(xs), 1.0, 1.5), rtol=1e-6)
    assert lyr.fwhm(2.0) == pytest.approx(2 * np.sqrt(2 * np.log(2)) * 2.0, rel=1e-7)
    d = lyr.Distance(mode=0)
    a, b = np.linspace(0, 1, 350), np.linspace(1, 3, 350)
    d.store(1, a)
    d.store(2, b)
    key, values, distances = d.match(np.float32(a + 0.01))
    assert key == 1 and np.array_equal(values, a.astype(np.float32))
    assert distances == pytest.approx([np.abs(np.float32(a + 0.01) - np.float32(a)).sum(),
                                       np.abs(np.float32(a + 0.01) - np.float32(b)).sum()], rel=1e-6)


def chunks(x, seed):
    rng = np.random.default_rng(seed)
    cuts = np.sort(rng.integers(0, len(x), 12))
    return np.split(x, cuts)  # empty chunks included


@pytest.mark.parametrize("keywords", [{}, dict(interval=7, vector_size=64, logfreq=1), dict(resize=1, logamp=0)])
def test_spectrum_stream_equals_whole(keywords):
    x = mixed_signal(0.7)
    whole = lyr.spectrum(x, SR, 512, 2, **keywords)
    s = lyr.Spectrum(SR, 512, 2, **keywords)
    parts = [s.process(c) for c in chunks(x, 1)]
    assert all(p.values.dtype == np.float32 and p.values.ndim == 2 for p in parts)
    same_bits(np.concatenate([p.values for p in parts]), whole.values)
    assert np.array_equal(np.concatenate([p.times for p in parts]), whole.times)
    assert all(np.array_equal(p.freqs, whole.freqs) for p in parts)


def test_centroid_stream_equals_whole():
    x = mixed_signal(0.7)
    for exact in (False, True):
        whole = lyr.centroid(x, SR, 1024, 4, logamp=1, exact=exact)
        c = lyr.Centroid(SR, 1024, 4, logamp=1, exact=exact)
        parts = [c.process(p) for p in chunks(x, 2)]
        for field in ("values", "signal"):
            same_bits(np.concatenate([getattr(p, field) for p in parts]), getattr(whole, field))
        for field in ("samples", "times"):
            assert np.array_equal(np.concatenate([getattr(p, field) for p in parts]), getattr(whole, field))
        # Without the signal: the same values.
        values, times, samples, signal = lyr.centroid(x, SR, 1024, 4, logamp=1, signal=False, exact=exact)
        assert signal is None
        same_bits(values, whole.values)
        assert np.array_equal(samples, whole.samples) and np.array_equal(times, whole.times)


def test_long_outputs_equal_short_calls():
    """Calls longer than the cores take at once (they go in blocks) give what
    short calls give."""
    x = mixed_signal(120)
    step = 1 << 18  # a 1 MiB signal a call
    whole = lyr.centroid(x, SR, 1024, 4)
    c = lyr.Centroid(SR, 1024, 4)
    parts = [c.process(x[i:i + step]) for i in range(0, len(x), step)]
    same_bits(np.concatenate([p.signal for p in parts]), whole.signal)
    same_bits(np.concatenate([p.values for p in parts]), whole.values)
    rows = lyr.spectrum(x, SR, 1024, 2).values
    s = lyr.Spectrum(SR, 1024, 2)
    same_bits(np.concatenate([s.process(x[i:i + step]).values for i in range(0, len(x), step)]), rows)


def test_inputs_of_any_real_dtype_and_layout():
    x = mixed_signal(0.2)
    want = lyr.centroid(x, SR).signal
    for other in (x.astype(np.float64), np.repeat(x, 2)[::2], x.tolist(), memoryview(x)):
        same_bits(lyr.centroid(other, SR).signal, want)
    ints = (x * 1000).astype(np.int16)
    same_bits(lyr.centroid(ints, SR).signal, lyr.centroid(ints.astype(np.float32), SR).signal)


BAD = [
    (lambda: lyr.spectrum(np.zeros((2, 64), np.float32), SR), ValueError, "1 dimension"),
    (lambda: lyr.spectrum(np.zeros(64, np.complex64), SR), TypeError, "real numbers"),
    (lambda: lyr.spectrum("abc", SR), TypeError, "real numbers"),
    (lambda: lyr.spectrum(np.zeros(64), SR, colour=1), TypeError, "spectrum() got an unexpected keyword argument 'colour'"),
    (lambda: lyr.Spectrum(SR, hop=256), TypeError, "__init__() got an unexpected keyword argument 'hop'"),
    (lambda: lyr.centroid(np.zeros(64), SR, hop=256), TypeError, "centroid() got an unexpected keyword argument 'hop'"),
    (lambda: lyr.spectrum(np.zeros(64), SR, 1023), ValueError, "window 1023"),
    (lambda: lyr.spectrum(np.zeros(64), SR, 32768), ValueError, "window 32768"),
    (lambda: lyr.spectrum(np.zeros(64), SR, 1024, 0), ValueError, "overlap must be from 1"),
    (lambda: lyr.spectrum(np.zeros(64), SR, 1024.0), TypeError, "window must be an integer"),
    (lambda: lyr.spectrum(np.zeros(64), 0), ValueError, "sr must be from 1"),
    (lambda: lyr.spectrum(np.zeros(64), float("nan")), ValueError, "sr must be finite"),
    (lambda: lyr.spectrum(np.zeros(64), SR, interval=2), ValueError, "interval must be from 3 to 5000"),
    (lambda: lyr.spectrum(np.zeros(64), SR, smooth=0), ValueError, "smooth must be from 1"),
    (lambda: lyr.spectrum(np.zeros(64), SR, logamp=2), ValueError, "logamp must be from 0 to 1"),
    (lambda: lyr.spectrum(np.zeros(64), SR, domain=(-5, 100)), ValueError, "domain"),
    (lambda: lyr.spectrum(np.zeros(64), SR, domain=(500, 100)), ValueError, "domain"),
    (lambda: lyr.spectrum(np.zeros(64), SR, domain=(0, 30000)), ValueError, "domain"),
    (lambda: lyr.spectrum(np.zeros(64), SR, domain=5), TypeError, "domain must be (low, high)"),
    (lambda: lyr.centroid(np.zeros(64), SR, 1024, 9), ValueError, "overlap must be from 1 to 8"),
    (lambda: lyr.centroid(np.zeros(64), SR, 7), ValueError, "window 7"),
    (lambda: lyr.centroid(np.zeros(64), SR, 1 << 22, 2), ValueError, "window 4194304"),
    (lambda: lyr.statistic(np.zeros((3, 3))), ValueError, "1 dimension"),
    (lambda: lyr.Distance().store(26, [1, 2]), ValueError, "key must be from 1 to 25"),
    (lambda: lyr.Distance().store(1, []), ValueError, "must not be empty"),
    (lambda: lyr.Distance().match([]), ValueError, "must not be empty"),
    (lambda: lyr.Distance(mode=3), ValueError, "mode must be from 0 to 2"),
    (lambda: setattr(lyr.Distance(), "order", 3), ValueError, "Minkowski"),
    (lambda: lyr.Average(size=257), ValueError, "size must be from 1 to 256"),
    (lambda: lyr.Average().input(np.zeros(40000)), ValueError, "at most 32767"),
    (lambda: lyr.Average().input([[1, 2]]), ValueError, "1 dimension"),
    (lambda: lyr.smooth(np.zeros((2, 2, 2))), ValueError, "1 or 2 dimensions"),
    (lambda: lyr.Smooth(size=0), ValueError, "size must be from 1"),
    (lambda: lyr.gaussian(1.0, 0.0), ValueError, "deviation must be above 0"),
    (lambda: lyr.gaussian(1.0, float("nan")), ValueError, "deviation must be above 0"),
    (lambda: lyr.gaussian(1.0, 1e-50), ValueError, "deviation must be above 0"),
    (lambda: lyr.fwhm(-1), ValueError, "deviation must be above 0"),
    (lambda: lyr.Rlg(seed=2 ** 31), ValueError, "seed must be from"),
    (lambda: lyr.Rlg(seed=2 ** 70), ValueError, "seed must be from"),
    (lambda: lyr.Average().input(2 ** 64), ValueError, "an int must be from"),
    (lambda: lyr.average(np.array([1, 2 ** 64 - 1], dtype=np.uint64)), ValueError, "an int must be from"),
    (lambda: lyr.Rlg(size=0), ValueError, "size must be from 1 to 256"),
    (lambda: lyr.centroid(np.zeros(64), SR, out=np.zeros(63, np.float32)), ValueError, "out must have the signal's length 64"),
    (lambda: lyr.centroid(np.zeros(64), SR, out=np.zeros(64)), TypeError, "out must be a float32 array"),
    (lambda: lyr.centroid(np.zeros(64), SR, out=np.zeros(128, np.float32)[::2]), ValueError, "C-contiguous"),
    (lambda: lyr.centroid(np.zeros(64), SR, signal=False, out=np.zeros(64, np.float32)), ValueError, "signal=False"),
    (lambda: lyr.spectrum(np.zeros(4096), SR, 1024, 2, out=np.zeros((9, 512), np.float32)), ValueError, "room for 10 rows"),
    (lambda: lyr.spectrum(np.zeros(4096), SR, 1024, 2, out=np.zeros((10, 256), np.float32)), ValueError, "512 columns"),
]


@pytest.mark.parametrize("call,error,words", BAD)
def test_bad_input_raises(call, error, words):
    with pytest.raises(error, match=None) as caught:
        call()
    assert words in str(caught.value)


@pytest.mark.parametrize("call", [lambda: lyr.spectrum(np.zeros(64), SR, 1001), lambda: lyr.Centroid(SR, 1001)])
def test_a_refused_window_says_what_is_allowed_not_what_was_set(call):
    with pytest.raises(ValueError) as caught:
        call()
    assert "window 1001" in str(caught.value) and "an even number from 2" in str(caught.value)
    assert "set to" not in str(caught.value)


def test_refused_settings_leave_the_stream_as_it_was():
    s = lyr.Spectrum(SR, 256, 2, domain=(100, 5000))
    with pytest.raises(ValueError):
        s.smooth = 0
    assert s.smooth == 5 and s.domain == (100.0, 5000.0)
    s.process(np.zeros(300, np.float32))
    with pytest.raises(AttributeError):
        s.domain = (0, 100)
    with pytest.raises(ValueError, match="before the first samples"):
        s.interval = 10


def test_gil_is_released_during_an_analysis():
    x = np.tile(mixed_signal(1.0), 40)
    started, ticks = threading.Event(), []

    def analyse():
        started.set()
        lyr.spectrum(x, SR, 1024, 4)

    t = threading.Thread(target=analyse)
    t.start()
    started.wait()
    while t.is_alive():
        ticks.append(1)
    t.join()
    # Held, the GIL would let this loop run only after the analysis.
    assert len(ticks) > 10000


def test_example_draws_a_picture(tmp_path):
    import os
    import subprocess
    import sys

    import soundfile
    sound, picture = tmp_path / "in.wav", tmp_path / "out.png"
    soundfile.write(sound, mixed_signal(0.5), SR, subtype="FLOAT")
    example = os.path.join(os.path.dirname(__file__), "..", "examples", "spectrum_and_centroid.py")
    env = dict(os.environ, MPLBACKEND="Agg")
    subprocess.run([sys.executable, example, str(sound), str(picture)], check=True, env=env, cwd=tmp_path)
    assert picture.stat().st_size > 10000


def test_one_instance_shared_by_threads():
    # Calls on one instance from several threads take turns: no deadlock, no lost list.
    x = mixed_signal(0.5)
    s = lyr.Spectrum(SR, 256, 2)
    parts = np.array_split(x, 40)
    rows = []

    def work(k):
        for p in parts[k::4]:
            rows.append(len(s.process(p).values))
            s.smooth = 3

    threads = [threading.Thread(target=work, args=(k,)) for k in range(4)]
    for t in threads:
        t.start()
    for t in threads:
        t.join(timeout=60)
    assert not any(t.is_alive() for t in threads)
    assert sum(rows) == len(lyr.spectrum(x, SR, 256, 2).values)


def test_out_receives_what_a_fresh_call_gives():
    x = mixed_signal(1.0)
    fresh = lyr.centroid(x, SR, 1024, 4)
    out = np.full(len(x), np.nan, np.float32)
    into = lyr.centroid(x, SR, 1024, 4, out=out)
    assert into.signal is out
    same_bits(out, fresh.signal)
    same_bits(into.values, fresh.values)
    # The signal over its own input, and over a copy of it shifted by one sample.
    y = x.copy()
    lyr.centroid(y, SR, 1024, 4, out=y)
    same_bits(y, fresh.signal)
    shared = np.concatenate([x, np.zeros(1, np.float32)])
    lyr.centroid(shared[:-1], SR, 1024, 4, out=shared[1:])
    same_bits(shared[1:], fresh.signal)

    want = lyr.spectrum(x, SR, 1024, 4)
    s = lyr.Spectrum(SR, 1024, 4)
    rows = np.full((s.max_rows(len(x)) + 3, len(s.freqs)), np.nan, np.float32)
    got = s.process(x, out=rows)
    assert got.values.base is rows
    same_bits(got.values, want.values)
    assert np.array_equal(got.times, want.times)
    assert np.isnan(rows[len(want.values):]).all()
    # Reused for the next chunk of the same stream, and for a fresh analysis.
    s.process(x[:5000], out=rows)
    same_bits(lyr.spectrum(x, SR, 1024, 4, out=rows).values, want.values)


def test_a_refused_out_leaves_the_stream_as_it_was():
    x = mixed_signal(0.5)
    want = lyr.spectrum(x, SR, 1024, 4).values
    s = lyr.Spectrum(SR, 1024, 4)
    with pytest.raises(ValueError):
        s.process(x, out=np.zeros((3, 512), np.float32))
    same_bits(s.process(x).values, want)
    c = lyr.Centroid(SR, 1024, 4)
    with pytest.raises(ValueError):
        c.process(x, out=np.zeros(10, np.float32))
    same_bits(c.process(x).values, lyr.centroid(x, SR, 1024, 4).values)


def test_no_thread_of_its_own():
    """A library call starts no thread: while 10 minutes of signal are analysed
    into fresh memory (outputs of 100 MB and more), the task count never goes
    beyond the count before plus the watcher."""
    x = np.tile(mixed_signal(10.0), 60)

    def tasks():
        return len(os.listdir("/proc/self/task"))

    before = tasks()
    peak, done = [before], threading.Event()

    def watch():
        while not done.is_set():
            peak[0] = max(peak[0], tasks())

    watcher = threading.Thread(target=watch)
    watcher.start()
    try:
        frames = len(lyr.centroid(x, SR, 1024, 4).values)
        rows = len(lyr.spectrum(x, SR, 1024, 4).values)
    finally:
        done.set()
        watcher.join()
    assert frames > 100000 and rows > 100000
    assert peak[0] <= before + 1, f"{peak[0]} tasks during the analysis, {before} before it (plus the watcher)"
