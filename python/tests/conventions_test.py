"""The conventions the docstrings and the README state, rebuilt in numpy from
their words: when the module and its documentation drift apart, these fail."""
import numpy as np
import pytest

import lyr
from conftest import same_bits, mixed_signal

SR = 44100


def window_at(x, middle, n):
    """The n samples of x whose middle (start + n / 2) is at `middle` seconds;
    zeros before the first sample."""
    start = int(round(middle * SR)) - n // 2
    assert start + n <= len(x)
    frame = np.zeros(n)
    first = max(start, 0)
    frame[first - start:] = x[first:start + n]
    return frame


@pytest.mark.parametrize("window,overlap", [(1024, 2), (1000, 4), (256, 8), (2048, 1)])
def test_centroid_from_the_documented_rules(window, overlap):
    """Power of bins 1 to N/2, weighted mean bin plus half a bin, no analysis
    window; in decibels, floored at -126 and mirrored about sr/2. Each value
    describes the window whose middle is its time, and holds in the signal from
    N/2 samples after that window's end."""
    x = mixed_signal(0.5)
    bins = np.arange(1, window // 2 + 1)
    scale = np.float32(np.pi / (window // 2))
    for logamp in (0, 1):
        result = lyr.centroid(x, SR, window, overlap, logamp)
        assert len(result.values) >= 10
        assert np.array_equal(result.samples, np.round(result.times * SR).astype(np.int64) + window)
        for value, middle in zip(result.values, result.times):
            spectrum = np.fft.rfft(window_at(x, middle, window))[1:window // 2 + 1]
            if logamp == 0:
                weights = np.abs(spectrum) ** 2
                want = (weights @ bins / weights.sum() + 0.5) * SR / window
            else:
                weights = np.maximum(20 * np.log10(np.abs(spectrum) * scale), -126.0)
                want = SR / 2 - (weights @ bins / weights.sum() + 0.5) * SR / window
            assert value == pytest.approx(want, rel=2e-5)
        # The signal: 0 before the first value, then each value from its sample on.
        signal, samples = result.signal, result.samples
        assert not signal[:samples[0]].any()
        for value, start, end in zip(result.values, samples, list(samples[1:]) + [len(signal)]):
            assert (signal[start:end] == value).all()


@pytest.mark.parametrize("overlap", range(1, 9))
@pytest.mark.parametrize("window", [1024, 8])
def test_values_of_frames_without_input_are_left_out(window, overlap):
    """Left out by default: the values whose window ends at or before the first
    sample (samples <= N/2), which are the first passes of the frames staggered
    to position 0 or 1: for N >= 2 x overlap, the first value alone."""
    x = mixed_signal(0.1)
    for logamp in (0, 1):
        exact = lyr.centroid(x, SR, window, overlap, logamp, exact=True)
        kept = lyr.centroid(x, SR, window, overlap, logamp)
        empty = exact.samples <= window // 2
        same_bits(kept.values, exact.values[~empty])
        assert np.array_equal(kept.samples, exact.samples[~empty])
        starts = [(window * i) // overlap for i in range(overlap)]
        assert empty.sum() == sum(1 for p in starts if p <= 1)
        if window >= 2 * overlap:
            assert empty.sum() == 1 and exact.samples[0] == window // 2
        # The signal: 0 until the first value kept, the object's own from there.
        first = kept.samples[0]
        assert not kept.signal[:first].any()
        same_bits(kept.signal[first:], exact.signal[first:])
        if logamp == 0:
            same_bits(kept.signal, exact.signal)  # a pass over no transform reads 0 Hz


@pytest.mark.parametrize("keywords", [dict(), dict(overlap=4, domain=(100.0, 5000.0)),
                                      dict(overlap=4, interval=7, vector_size=64), dict(window=1000, overlap=3)])
def test_spectrum_rows_from_the_documented_rules(keywords):
    """Bins low..high-1 of the domain at b * sr / N Hz, magnitudes times
    pi / (N/2), 20 log10 floored at -126, no analysis window; each row the
    window whose middle is its time."""
    x = mixed_signal(0.5)
    window = keywords.pop("window", 1024)
    for logamp in (0, 1):
        values, freqs, times = lyr.spectrum(x, SR, window, logamp=logamp, smooth=1, **keywords)
        domain = keywords.get("domain", (0, SR // 2))
        low, high = (int(edge / SR * window) for edge in domain)
        assert np.array_equal(freqs, np.arange(low, high) * SR / window)
        assert len(values) > 10 and values.shape[1] == high - low
        for row, middle in zip(values, times):
            magnitude = np.abs(np.fft.rfft(window_at(x, middle, window))[low:high]) * np.float32(np.pi / (window // 2))
            want = magnitude if logamp == 0 else np.maximum(20 * np.log10(magnitude), -126.0)
            assert np.allclose(row, want, rtol=1e-6, atol=1e-4)


def test_spectrum_scale_and_floor():
    n = 1024
    t = np.arange(4 * n) / SR
    cases = [(np.sin(2 * np.pi * 10 * SR / n * t), 10, np.pi, 9.943), (np.ones(4 * n), 0, 2 * np.pi, 15.9636),
             (np.zeros(4 * n), 0, 0.0, -126.0)]
    for x, b, linear, decibels in cases:
        assert lyr.spectrum(x, SR, n, smooth=1, logamp=0).values[0][b] == pytest.approx(linear, rel=1e-6)
        assert lyr.spectrum(x, SR, n, smooth=1).values[0][b] == pytest.approx(decibels, abs=1e-3)


def test_smoothing_runs_across_rows():
    """Row r = (list_r - row_{r-1}) * 2 / (smooth + 1) + row_{r-1} in double,
    stored in single precision; the first row is the list itself."""
    x = mixed_signal(0.5)
    lists = lyr.spectrum(x, SR, 512, 2, smooth=1).values
    for span in (5, 3):
        rows = lyr.spectrum(x, SR, 512, 2, smooth=span).values
        a = 2.0 / (span + 1.0)
        want = [lists[0]]
        for row in lists[1:]:
            previous = want[-1].astype(np.float64)
            want.append(((row.astype(np.float64) - previous) * a + previous).astype(np.float32))
        same_bits(rows, np.array(want))


def test_warp_and_resize_columns():
    """logfreq: column j shows the mean of entries k and k+1, k = trunc(exp((j-n)/50) n),
    at the frequency midway; resize: every (n // 256)-th entry, or entry c n // 256
    for fewer than 256."""
    x = mixed_signal(0.5)
    for window, domain in [(1024, None), (1024, (0.0, 3000.0)), (128, None)]:
        plain = lyr.spectrum(x, SR, window, smooth=1, domain=domain)
        n = len(plain.freqs)
        k = np.trunc(np.exp((np.arange(n) - n) / 50.0) * n).astype(int)
        upper = np.minimum(k + 1, n - 1)
        warped = lyr.spectrum(x, SR, window, smooth=1, domain=domain, logfreq=1)
        assert np.array_equal(warped.freqs, (plain.freqs[k] + plain.freqs[upper]) / 2)
        same_bits(warped.values, ((plain.values[:, k].astype(np.float64) + plain.values[:, upper]) / 2))
        resized = lyr.spectrum(x, SR, window, smooth=1, domain=domain, resize=1)
        pick = np.arange(256) * (n // 256) if n >= 256 else np.arange(256) * n // 256
        assert np.array_equal(resized.freqs, plain.freqs[pick])
        same_bits(resized.values, plain.values[:, pick])
        both = lyr.Spectrum(SR, window, domain=domain, logfreq=1, resize=1)
        assert np.array_equal(both.freqs, warped.freqs[pick])


def test_statistic_sums_in_single_precision():
    """Running sums in float32, in list order: 10^5 samples of N(10^4, 1) read a
    variance far from 1."""
    x = np.random.default_rng(4).normal(1e4, 1, 100000).astype(np.float32)
    mean = np.cumsum(x, dtype=np.float32)[-1] / np.float32(len(x))
    deviations = x - mean
    variance = np.cumsum(deviations * deviations, dtype=np.float32)[-1] / np.float32(len(x) - 1)
    got = lyr.statistic(x)
    assert got.mean == mean and got.variance == variance
    assert 20 < got.variance < 100


def test_rlg_draws_and_truncation():
    """(r / 32767) (max - min) + min with r from 0 to 32767; integers truncated
    toward zero, so the top bound almost never comes and 0 spans (-1, 1)."""
    r = lyr.Rlg(seed=7, size=256, mode=1)
    r.maximum(10)
    floats = np.concatenate([r.bang() for _ in range(50)]).astype(np.float64)
    steps = np.round(floats / 10 * 32767)
    same_bits(floats, (steps / 32767 * 10).astype(np.float32))
    r = lyr.Rlg(seed=7, size=256)
    ints = np.concatenate([r.bang() for _ in range(200)])
    counts = np.bincount(ints, minlength=11)
    assert counts[10] < 10 and counts[:10].min() > 0.9 * len(ints) / 10
    r.minimum(-5)
    r.maximum(5)
    ints = np.concatenate([r.bang() for _ in range(200)])
    assert 1.8 < np.sum(ints == 0) / np.sum(ints == 1) < 2.2
