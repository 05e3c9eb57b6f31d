"""The module's own behaviour: independent numpy/scipy oracles, chunked streams
against whole arrays, input conversion, clear exceptions for bad input, and
the GIL released during long analyses."""
import threading

import numpy as np
import pytest
from scipy import stats

import lyr
from conftest import same_bits, test_signal

SR = 44100


def test_spectrum_rows_are_scaled_frame_magnitudes():
    # With linear magnitudes and no smoothing, row k is |rfft| * pi / (N/2) of a
    # window of the signal: find each row's window among all hop-aligned ones.
    x = test_signal(0.5)
    n, overlap = 1024, 4
    rows = lyr.spectrum(x, SR, n, overlap, logamp=0, smooth=1)
    hop = n // overlap
    starts = np.arange(0, len(x) - n + 1, hop)
    frames = np.abs(np.fft.rfft(np.stack([x[s:s + n].astype(np.float64) for s in starts]), axis=1))[:, :n // 2]
    frames *= np.float32(np.pi / (n // 2))
    assert rows.shape[1] == n // 2 and len(rows) >= len(starts) - overlap - 1
    for row in rows[:20]:
        best = np.min(np.max(np.abs(frames - row) / (frames.max() + 1e-30), axis=1))
        assert best < 1e-5
    # Decibels are 20 log10 of the same magnitudes.
    db = lyr.spectrum(x, SR, n, overlap, smooth=1)
    lin = rows[:len(db)]
    ok = lin > 1e-6
    assert np.allclose(db[ok], 20 * np.log10(lin[ok]), atol=2e-4)


def test_centroid_values_match_a_numpy_centroid():
    # A frame's power-weighted mean bin b gives b*sr/N + sr/(2N) Hz.
    x = test_signal(0.5)
    n = 1024
    _, values, samples = lyr.centroid(x, SR, n, 2)
    checked = 0
    for v, s in zip(values, samples):
        start = s - n // 2 - n  # the pass ends half a window after the transform of the window before it
        if start < 0:
            continue
        power = np.abs(np.fft.rfft(x[start:start + n].astype(np.float64)))[1:n // 2 + 1] ** 2
        bins = np.arange(1, n // 2 + 1)
        want = (power @ bins / power.sum()) * SR / n + SR * 0.5 / n
        assert v == pytest.approx(want, rel=1e-4)
        checked += 1
    assert checked > 10


def test_statistic_against_scipy():
    rng = np.random.default_rng(11)
    x = rng.gamma(2.0, 3.0, 1000).astype(np.float32)
    got = lyr.statistic(x)
    want = [x.min(), x.max(), x.mean(dtype=np.float64), x.var(ddof=1, dtype=np.float64),
            x.std(ddof=1, dtype=np.float64), stats.sem(x.astype(np.float64)),
            stats.skew(x.astype(np.float64), bias=False), stats.kurtosis(x.astype(np.float64), bias=False)]
    assert got.dtype == np.float32 and got.shape == (8,)
    assert np.allclose(got, want, rtol=2e-4)
    assert np.isnan(lyr.statistic([])).all()
    nan_inside = lyr.statistic([1.0, np.nan, 3.0])
    assert nan_inside[0] == 1.0 and nan_inside[1] == 3.0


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
    x = test_signal(0.7)
    whole = lyr.spectrum(x, SR, 512, 2, **keywords)
    s = lyr.Spectrum(SR, 512, 2, **keywords)
    parts = [s.process(c) for c in chunks(x, 1)]
    assert all(p.dtype == np.float32 and p.ndim == 2 for p in parts)
    same_bits(np.concatenate(parts), whole)


def test_centroid_stream_equals_whole():
    x = test_signal(0.7)
    whole = lyr.centroid(x, SR, 1024, 4, logamp=1)
    c = lyr.Centroid(SR, 1024, 4, logamp=1)
    parts = [c.process(p) for p in chunks(x, 2)]
    for i in range(2):
        same_bits(np.concatenate([p[i] for p in parts]), whole[i])
    assert np.array_equal(np.concatenate([p[2] for p in parts]), whole[2])
    # Without the signal: the same frames.
    signal, values, samples = lyr.centroid(x, SR, 1024, 4, logamp=1, signal=False)
    assert signal is None
    same_bits(values, whole[1])
    assert np.array_equal(samples, whole[2])


def test_long_outputs_equal_short_calls():
    """Outputs of 16 MiB and more have their pages mapped by another thread
    while the analysis writes them: their values are those of short calls."""
    x = test_signal(120)
    step = 1 << 18  # a 1 MiB signal a call
    signal, values, _ = lyr.centroid(x, SR, 1024, 4)
    c = lyr.Centroid(SR, 1024, 4)
    parts = [c.process(x[i:i + step]) for i in range(0, len(x), step)]
    same_bits(np.concatenate([p[0] for p in parts]), signal)
    same_bits(np.concatenate([p[1] for p in parts]), values)
    rows = lyr.spectrum(x, SR, 1024, 2)
    s = lyr.Spectrum(SR, 1024, 2)
    same_bits(np.concatenate([s.process(x[i:i + step]) for i in range(0, len(x), step)]), rows)


def test_inputs_of_any_real_dtype_and_layout():
    x = test_signal(0.2)
    want = lyr.centroid(x, SR)[0]
    for other in (x.astype(np.float64), np.repeat(x, 2)[::2], x.tolist(), memoryview(x)):
        same_bits(lyr.centroid(other, SR)[0], want)
    ints = (x * 1000).astype(np.int16)
    same_bits(lyr.centroid(ints, SR)[0], lyr.centroid(ints.astype(np.float32), SR)[0])


BAD = [
    (lambda: lyr.spectrum(np.zeros((2, 64), np.float32), SR), ValueError, "1 dimension"),
    (lambda: lyr.spectrum(np.zeros(64, np.complex64), SR), TypeError, "real numbers"),
    (lambda: lyr.spectrum("abc", SR), TypeError, "real numbers"),
    (lambda: lyr.spectrum(np.zeros(64), SR, colour=1), TypeError, "unknown attribute 'colour'"),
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
    (lambda: lyr.Rlg(size=0), ValueError, "size must be from 1 to 256"),
]


@pytest.mark.parametrize("call,error,words", BAD)
def test_bad_input_raises(call, error, words):
    with pytest.raises(error, match=None) as caught:
        call()
    assert words in str(caught.value)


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
    x = np.tile(test_signal(1.0), 40)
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
    soundfile.write(sound, test_signal(0.5), SR, subtype="FLOAT")
    example = os.path.join(os.path.dirname(__file__), "..", "example.py")
    env = dict(os.environ, MPLBACKEND="Agg")
    subprocess.run([sys.executable, example, str(sound), str(picture)], check=True, env=env, cwd=tmp_path)
    assert picture.stat().st_size > 10000


def test_one_instance_shared_by_threads():
    # Calls on one instance from several threads take turns: no deadlock, no lost list.
    x = test_signal(0.5)
    s = lyr.Spectrum(SR, 256, 2)
    parts = np.array_split(x, 40)
    rows = []

    def work(k):
        for p in parts[k::4]:
            rows.append(len(s.process(p)))
            s.smooth = 3

    threads = [threading.Thread(target=work, args=(k,)) for k in range(4)]
    for t in threads:
        t.start()
    for t in threads:
        t.join(timeout=60)
    assert not any(t.is_alive() for t in threads)
    assert sum(rows) == len(lyr.spectrum(x, SR, 256, 2))


def test_installed_with_its_stubs_where_debian_python_looks():
    import os
    import sys
    folder = os.path.dirname(lyr.__file__)
    assert os.path.exists(os.path.join(folder, "lyr.pyi"))
    marker = os.sep + "stage" + os.sep
    installed = folder.split(marker, 1)[1] if marker in folder else ""
    if not installed.startswith("usr" + os.sep + "local"):
        pytest.skip("not the default install that ctest stages")
    assert os.sep + installed in sys.path or installed in sys.path
