"""The lyr analysis objects on numpy arrays.

The same computations as the lyr objects for Max and Pure Data (the same
cores, bit for bit), with the objects' attribute names as keyword arguments and
their defaults. Signals and lists are 1-D arrays or buffers of real numbers
(float32 is read in place, other dtypes are converted once); results are
float32, as the objects compute them, with float64 axes.

Functions and classes
---------------------
spectrum, Spectrum
    Overlapped FFT magnitudes (``lyr.spectrum~``), with the frequency of every
    column and the time of every row.
centroid, Centroid
    Spectral centroid of overlapped frames (``lyr.centroid~``), with the time
    of every value and the output signal.
statistic
    Eight statistics of a list (``lyr.statistic``), as named fields.
Distance
    Keyed reference vectors and nearest-reference matching (``lyr.distance``).
average, Average / smooth, Smooth
    Running means and exponential smoothing of numbers and lists
    (``lyr.average``, ``lyr.smooth``).
gaussian, fwhm
    The normal density and its full width at half maximum (``lyr.gaussian``).
Rlg
    Random lists between per-element bounds (``lyr.rlg``).
OBJECTS
    Each object's class name and the names that offer it here.

Conventions
-----------
The analyses keep the objects' own conventions, which differ from the usual
STFT ones (numpy, librosa, aubio): no analysis window, the spectrum scaled by
pi / (window / 2) and floored at -126 dB, its Nyquist bin left out, the
spectrum smoothed across time by default (``smooth=5``), the centroid weighted
by power with the DC bin left out and half a bin added. Each function's Notes
say exactly how, and the README's section "lyr and the usual STFT conventions"
sets them side by side.

Bad input raises TypeError or ValueError and changes nothing. Long analyses
release the GIL and run on the calling thread alone; an instance takes one call
at a time.
"""
from __future__ import annotations

from typing import Any, Optional, Tuple, TypeVar, Union, overload
import typing

import numpy as np
import numpy.typing as npt

from . import _lyr

__version__: str = _lyr.__version__

# The objects' classes and the names that offer each of them here.
OBJECTS: dict[str, tuple[str, ...]] = {
    "lyr.statistic": ("statistic",),
    "lyr.spectrum~": ("spectrum", "Spectrum"),
    "lyr.distance": ("Distance",),
    "lyr.centroid~": ("centroid", "Centroid"),
    "lyr.average": ("average", "Average"),
    "lyr.smooth": ("smooth", "Smooth"),
    "lyr.rlg": ("Rlg",),
    "lyr.gaussian": ("gaussian", "fwhm"),
}

__all__ = [
    "OBJECTS",
    "spectrum", "Spectrum", "SpectrumResult",
    "centroid", "Centroid", "CentroidResult",
    "statistic", "Statistics",
    "Distance", "Match",
    "average", "Average", "smooth", "Smooth",
    "gaussian", "fwhm",
    "Rlg",
]

F32 = npt.NDArray[np.float32]
F64 = npt.NDArray[np.float64]
Number = Union[int, float, np.integer, np.floating]

T = TypeVar("T")


class _Reading(typing.Generic[T]):
    """A read-only attribute of an instance, kept by its analyser in the extension."""

    def __init__(self, doc: str) -> None:
        self.__doc__ = doc
        self._name = ""

    def __set_name__(self, owner: type, name: str) -> None:
        self._name = name

    @overload
    def __get__(self, instance: None, owner: Optional[type] = None) -> _Reading[T]: ...

    @overload
    def __get__(self, instance: object, owner: Optional[type] = None) -> T: ...

    def __get__(self, instance: object, owner: Optional[type] = None) -> Any:
        if instance is None:
            return self
        return getattr(getattr(instance, "_core"), self._name)


class _Setting(_Reading[T]):
    """An attribute of an instance that a caller may set, kept by its analyser
    in the extension (which checks the value)."""

    def __set__(self, instance: object, value: T) -> None:
        setattr(getattr(instance, "_core"), self._name, value)


def _apart_from(x: Any, out: Any) -> Any:
    """x, copied where it shares memory with out (the analysis reads x while it
    writes out)."""
    if out is None or x is out:
        return x
    try:
        shared = np.may_share_memory(x, out)
    except (TypeError, ValueError):
        return x
    return np.array(x, dtype=np.float32) if shared else x


# ---------------------------------------------------------------------------
# lyr.spectrum~

class SpectrumResult(typing.NamedTuple):
    """What `spectrum` and `Spectrum.process` give.

    Attributes
    ----------
    values : ndarray of float32, shape (rows, columns)
        One row per list the object sends: magnitudes (decibels with
        ``logamp=1``) of the columns. A view of ``out`` when that was given.
    freqs : ndarray of float64, shape (columns,)
        The frequency of every column in Hz (``logfreq`` and ``resize``
        included).
    times : ndarray of float64, shape (rows,)
        The middle of each row's window, in seconds from the first sample.
    """

    values: F32
    freqs: F64
    times: F64


class Spectrum:
    """``lyr.spectrum~`` chunk by chunk: `process` gives the rows of each chunk.

    Chunks of any length give the same rows as the whole signal at once (see
    `spectrum`, whose parameters these are).

    Parameters
    ----------
    sr : float
        Sample rate in Hz, 1 to 1e7.
    window : int, default 1024
        Window size N: an even number from 2 to 16384.
    overlap : int, default 2
        Number of staggered frames (window x overlap at most 4194304 samples).
    logamp, logfreq, domain, smooth, resize, interval, vector_size
        The object's attributes, as in `spectrum`. ``logamp``, ``logfreq``,
        ``smooth``, ``resize`` and ``interval`` may change between chunks
        (``interval`` stays None or a number once samples went through);
        ``domain`` and ``vector_size`` are set at creation.

    Raises
    ------
    TypeError, ValueError
        For arguments the object would replace or clip.
    """

    __slots__ = ("_core",)

    logamp = _Setting[int]("1: magnitudes in decibels; 0: linear magnitudes.")
    logfreq = _Setting[int]("1: the logarithmic frequency warp of every list.")
    smooth = _Setting[int]("Smoothing span across rows (time); 1: none.")
    resize = _Setting[int]("1: lists resized to 256 columns.")
    interval = _Setting[Optional[int]]("Poll interval in ms (3 to 5000), or None: a row for every frame.")
    domain = _Reading[Tuple[float, float]]("Low and high edge of the analysed range, in Hz.")
    bins = _Reading[Tuple[int, int]]("The domain's first FFT bin and the bin after its last.")
    vector_size = _Reading[int]("Vector size of the object's poll schedule (interval).")
    window = _Reading[int]("Window size N, in samples.")
    overlap = _Reading[int]("Number of staggered frames.")
    sr = _Reading[float]("Sample rate in Hz.")

    def __init__(self, sr: float, window: int = 1024, overlap: int = 2, *, logamp: int = 1, logfreq: int = 0,
                 domain: Optional[Tuple[float, float]] = None, smooth: int = 5, resize: int = 0,
                 interval: Optional[int] = None, vector_size: int = 64) -> None:
        settings: dict[str, Any] = dict(logamp=logamp, logfreq=logfreq, smooth=smooth, resize=resize, interval=interval,
                              vector_size=vector_size)
        if domain is not None:
            settings["domain"] = domain
        self._core = _lyr.Spectrum(sr, window, overlap, **settings)

    @property
    def freqs(self) -> F64:
        """The frequency in Hz of every column of the rows `process` gives now."""
        return self._core.frequencies

    def max_rows(self, n: int) -> int:
        """The most rows `process` can give for n samples: overlap x (n // window + 1).

        Parameters
        ----------
        n : int
            Number of samples.

        Returns
        -------
        int
            The number of rows ``out`` must hold for a chunk of n samples.
        """
        return self._core.most_rows(n)

    def process(self, x: npt.ArrayLike, *, out: Optional[F32] = None) -> SpectrumResult:
        """Analyses the next samples.

        Parameters
        ----------
        x : array_like, 1-D
            The next samples.
        out : ndarray of float32, optional
            C-contiguous, writeable, of shape (R, len(freqs)) with R at least
            ``max_rows(len(x))``: the rows are written into its first rows, and
            ``values`` is a view of them. Checked before any sample is analysed.

        Returns
        -------
        SpectrumResult
            ``(values, freqs, times)``: the lists sent while these samples went
            through, the frequency of every column, and the middle of every
            row's window in seconds from the first sample of the first chunk.
        """
        values, times = self._core.process(_apart_from(x, out), out)
        return SpectrumResult(values, self._core.frequencies, times)


def spectrum(x: npt.ArrayLike, sr: float, window: int = 1024, overlap: int = 2, *, logamp: int = 1,
             logfreq: int = 0, domain: Optional[Tuple[float, float]] = None, smooth: int = 5, resize: int = 0,
             interval: Optional[int] = None, vector_size: int = 64, out: Optional[F32] = None) -> SpectrumResult:
    """Spectrum lists of a signal, as ``lyr.spectrum~`` sends them.

    Parameters
    ----------
    x : array_like, 1-D
        The signal.
    sr : float
        Sample rate in Hz, 1 to 1e7.
    window : int, default 1024
        Window size N: an even number from 2 to 16384 (not only powers of two).
    overlap : int, default 2
        Number of staggered frames; the hop is about window / overlap. Window x
        overlap is at most 4194304 samples.
    logamp : {1, 0}
        1: decibels, 20 log10(magnitude), floored at -126; 0: linear.
    logfreq : {0, 1}
        1: each list warped to a logarithmic frequency axis (see Notes).
    domain : (float, float), optional
        Low and high edge in Hz; default (0, sr // 2), the whole spectrum.
        0 <= low <= sr // 2 - 1 and low <= high <= sr // 2.
    smooth : int, default 5
        Smoothing span across rows, that is across time: each column is an
        exponential moving average with factor 2 / (smooth + 1). 1: none.
    resize : {0, 1}
        1: each list resized to 256 columns.
    interval : int, optional
        None (default): a row for every list as its frame completes it.
        3 to 5000: the rows the object's own clock sends, polling first at
        10 ms, then every `interval` ms, between vectors of `vector_size`
        samples (it can skip lists, as the object does).
    vector_size : int, default 64
        The host's vector size, for `interval` (1 to 1048576).
    out : ndarray of float32, optional
        Where the rows go: C-contiguous, writeable, of shape (R, columns) with
        R at least overlap x (len(x) // window + 1). ``values`` is then a view of
        its first rows; nothing is allocated for them.

    Returns
    -------
    SpectrumResult
        ``values, freqs, times = spectrum(...)``: the rows (float32, one per
        list), the frequency of every column in Hz, and the middle of every
        row's window in seconds.

    Raises
    ------
    TypeError, ValueError
        For a signal that is not 1-D real numbers, or any setting the object
        would replace or clip (nothing is analysed then).

    See Also
    --------
    Spectrum : the same chunk by chunk.

    Notes
    -----
    The object's conventions, kept as they are:

    * Frames: `overlap` frames of `window` samples, frame i staggered to start
      (window * i) // overlap samples into its first window (before the first
      sample it holds zeros). Each frame is transformed whenever it is full,
      with no analysis window (rectangular frames).
    * Columns: the FFT bins ``low`` to ``high - 1`` of the domain, where
      ``low = trunc(domain[0] / int(sr) * window)`` and likewise ``high``. With
      the default domain that is bins 0 to window / 2 - 1: the DC bin is in,
      the Nyquist bin (window / 2) is left out. Bin b lies at b * sr / window
      Hz (``freqs``).
    * Scale: each bin's magnitude times pi / (window / 2). A full-scale sine
      centred on a bin reads pi (3.1416, +9.943 dB), a constant 1 reads 2 pi in
      bin 0; the decibels are floored at -126 (silence reads -126).
    * logfreq=1: with n columns, column j shows the mean of entries k and k + 1
      of the list, k = trunc(exp((j - n) / 50) * n) (the top entry standing in
      for k + 1 past the end): 50 columns per factor e of frequency, the lowest
      columns repeating the lowest entries. ``freqs`` gives each column the
      frequency midway between the two.
    * smooth: row r of a column is (list_r - row_{r-1}) * a + row_{r-1}, a =
      2 / (smooth + 1), on the warped decibels (or magnitudes); the first row
      is the list itself. The default 5 (a = 1/3) lags onsets by several rows
      and can read tens of dB away from ``smooth=1``.
    * resize=1: 256 columns: every (n // 256)-th entry from entry 0 when there
      are n >= 256 (entries from 256 * (n // 256) on are left out), entry
      c * n // 256 for column c when there are fewer.
    * Rows: a frame's list is sent from its second transform on, so the first
      `overlap` transforms give no row and every row's window lies wholly in
      the signal: no row comes from a frame without input, and the rows are
      the object's stream exactly. A list completes, and leaves the object,
      high bin + 1 samples after its window ends (window / 2 + 1 with the
      default domain); ``times`` gives each row the middle of its window,
      (end - window / 2) / sr seconds.
    """
    analyser = Spectrum(sr, window, overlap, logamp=logamp, logfreq=logfreq, domain=domain, smooth=smooth,
                        resize=resize, interval=interval, vector_size=vector_size)
    return analyser.process(x, out=out)


# ---------------------------------------------------------------------------
# lyr.centroid~

class CentroidResult(typing.NamedTuple):
    """What `centroid` and `Centroid.process` give.

    Attributes
    ----------
    values : ndarray of float32
        The centroid in Hz of every frame's pass that completed.
    times : ndarray of float64
        The middle of each value's window, in seconds from the first sample:
        (samples - window) / sr.
    samples : ndarray of int64
        The index of the sample where each value first holds in the signal,
        counted from the first sample.
    signal : ndarray of float32, or None
        The output signal, one value per input sample (None with
        ``signal=False``). It is ``out`` when that was given.
    """

    values: F32
    times: F64
    samples: npt.NDArray[np.int64]
    signal: Optional[F32]


class Centroid:
    """``lyr.centroid~`` chunk by chunk: `process` gives the values of each chunk.

    Chunks of any length give the same values as the whole signal at once;
    sample indices and times count from the first chunk. The parameters are
    those of `centroid`.

    Parameters
    ----------
    sr : float
        Sample rate in Hz, 1 to 1e7.
    window : int, default 1024
        Window size N: an even number from 2 (window x overlap at most 4194304).
    overlap : int, default 2
        Number of staggered frames, 1 to 8.
    logamp : {0, 1}
        0: power weights; 1: decibel weights (see `centroid`).
    exact : bool, default False
        True: every value the object computes, also from frames that hold no
        input yet (see `centroid`).
    """

    __slots__ = ("_core", "_exact", "_fed", "_waiting")

    logamp = _Setting[int]("0: power weights; 1: decibel weights (the result then depends on level).")
    window = _Reading[int]("Window size N, in samples.")
    overlap = _Reading[int]("Number of staggered frames.")
    sr = _Reading[float]("Sample rate in Hz.")

    def __init__(self, sr: float, window: int = 1024, overlap: int = 2, logamp: int = 0, *,
                 exact: bool = False) -> None:
        self._core = _lyr.Centroid(sr, window, overlap, logamp)
        self._exact = bool(exact)
        self._fed = 0          # samples analysed so far
        self._waiting = True   # no value from input yet

    @property
    def exact(self) -> bool:
        """True: the object's exact stream, values from frames without input included."""
        return self._exact

    def process(self, x: npt.ArrayLike, *, signal: bool = True, out: Optional[F32] = None) -> CentroidResult:
        """Analyses the next samples.

        Parameters
        ----------
        x : array_like, 1-D
            The next samples.
        signal : bool, default True
            False: no output signal (``signal`` is None), only the values, so
            that memory stays flat however long the input.
        out : ndarray of float32, optional
            Where the signal goes: 1-D, C-contiguous, writeable, len(x) long.
            ``signal`` is then ``out``; nothing is allocated for it.

        Returns
        -------
        CentroidResult
            ``(values, times, samples, signal)`` of these samples.
        """
        if out is not None and not signal:
            raise ValueError("lyr.Centroid: out is where the signal goes; signal=False leaves it out")
        held, values, samples = self._core.process(_apart_from(x, out), signal, out)
        start = self._fed
        self._fed += len(held) if held is not None else len(x)  # type: ignore[arg-type]
        window = self._core.window
        if not self._exact and self._waiting:
            # A value whose window ends at or before the first sample read a frame
            # that no transform had reached: it describes no input.
            kept = samples > window // 2
            if held is not None:
                first = int(samples[kept][0]) - start if kept.any() else len(held)
                held[:first] = 0.0
            if kept.any():
                self._waiting = False
            values, samples = values[kept], samples[kept]
        times = (samples - window) / self._core.sr
        return CentroidResult(values, times, samples, held)


def centroid(x: npt.ArrayLike, sr: float, window: int = 1024, overlap: int = 2, logamp: int = 0, *,
             signal: bool = True, exact: bool = False, out: Optional[F32] = None) -> CentroidResult:
    """Spectral centroid of a signal, as ``lyr.centroid~`` computes it.

    Parameters
    ----------
    x : array_like, 1-D
        The signal.
    sr : float
        Sample rate in Hz, 1 to 1e7.
    window : int, default 1024
        Window size N: an even number from 2 (not only powers of two); window
        x overlap is at most 4194304 samples.
    overlap : int, default 2
        Number of staggered frames, 1 to 8; the hop is about window / overlap.
    logamp : {0, 1}
        0: the bins weigh by their power; 1: by their decibels (see Notes).
    signal : bool, default True
        False: no output signal, only the values (memory stays flat).
    exact : bool, default False
        True: the object's exact output stream, bit for bit, with the values of
        frames that hold no input yet (see Notes).
    out : ndarray of float32, optional
        Where the signal goes: 1-D, C-contiguous, writeable, len(x) long.

    Returns
    -------
    CentroidResult
        ``values, times, samples, signal = centroid(...)``: the centroid of
        every completed pass in Hz (float32), the middle of each one's window
        in seconds, the sample where each first holds in the signal, and the
        signal (None with ``signal=False``).

    Raises
    ------
    TypeError, ValueError
        For a signal that is not 1-D real numbers or a setting the object would
        replace.

    See Also
    --------
    Centroid : the same chunk by chunk.

    Notes
    -----
    The object's conventions, kept as they are:

    * Frames: as in `spectrum`: `overlap` staggered frames of `window` samples,
      transformed when full, with no analysis window.
    * Weights: with ``logamp=0`` the power |X_b|^2 of bins 1 to window / 2: the
      DC bin is left out, the Nyquist bin is in. The value is
      (B + 0.5) * sr / window Hz, B = sum(b * w_b) / sum(w_b) the weighted mean
      bin: half a bin, sr / (2 window), above the mean bin's frequency. The
      sums are single precision. Weights that sum to 0 (silence) give 0.
    * ``logamp=1`` weighs by decibels, 20 log10(|X_b| * pi / (window / 2))
      floored at -126 (mostly negative), and mirrors the result about sr / 2:
      sr / 2 - (B + 0.5) * sr / window. It depends on level: silence reads
      sr / 4 - sr / (2 window) (10981.9 Hz at 44.1 kHz, window 1024).
    * Timing: a frame's pass takes one bin per sample after its transform and
      completes window / 2 samples after it, when its value becomes the
      signal's, held until the next pass of any frame completes. So value j
      first holds at ``samples[j]``, window / 2 samples after its window
      [samples[j] - 3 window / 2, samples[j] - window / 2) ends; ``times[j]`` is
      that window's middle, (samples[j] - window) / sr. The signal is 0 before
      the first value.
    * No input: a value whose window ends at or before the first sample
      (samples[j] <= window / 2) comes from a frame no transform has reached,
      and describes no input (0 Hz with power weights, a level-free number with
      decibel weights). Such values are left out unless ``exact=True``, and
      the signal stays 0 until the first value that is kept. With the
      object's staggering those are the first passes of the frames that start
      at position 0 or 1, (window * i) // overlap <= 1: for window >= 2 x
      overlap, with every overlap from 1 to 8, exactly one value, the first
      (frame 0's, at sample window / 2). Frames that start at positions 2 to
      window / 2 skip their first, partial pass; those that start later
      complete their first pass after their first transform, whose window
      reaches before the first sample (zeros there): those values are kept.
    """
    analyser = Centroid(sr, window, overlap, logamp, exact=exact)
    return analyser.process(x, signal=signal, out=out)


# ---------------------------------------------------------------------------
# lyr.statistic

class Statistics(typing.NamedTuple):
    """The eight statistics of `statistic`, in the object's order.

    Attributes
    ----------
    minimum, maximum, mean : numpy.float32
        The extremes and the mean.
    variance, deviation, standard_error : numpy.float32
        Sample variance (n - 1), standard deviation, standard error of the mean.
    skewness, kurtosis : numpy.float32
        Adjusted Fisher-Pearson skewness, sample excess kurtosis.
    """

    minimum: np.float32
    maximum: np.float32
    mean: np.float32
    variance: np.float32
    deviation: np.float32
    standard_error: np.float32
    skewness: np.float32
    kurtosis: np.float32


def statistic(values: npt.ArrayLike) -> Statistics:
    """The eight statistics ``lyr.statistic`` sends for a list.

    Parameters
    ----------
    values : array_like, 1-D
        The list.

    Returns
    -------
    Statistics
        minimum, maximum, mean, sample variance (n - 1), standard deviation,
        standard error of the mean, skewness (adjusted Fisher-Pearson) and
        excess kurtosis (sample), each a float32. ``np.array(result)`` gives
        them as one array.

    Notes
    -----
    Every running sum is single precision, taken in list order, and the mean
    is sum / n: data far from 0 lose precision. For 10^5 samples of
    N(10^4, 1) the variance reads about 56 instead of 1 (the running sum of
    about 10^9 moves in steps of 64); centre such data first, or use float64
    numpy. A variance of exactly 0 is reported as 1e-6, so that the moments
    after it stay finite. NaN elements take no part in the minimum and
    maximum; an empty list gives NaN everywhere.
    """
    return Statistics(*_lyr.statistic(values))


# ---------------------------------------------------------------------------
# lyr.distance

class Match(typing.NamedTuple):
    """What `Distance.match` gives.

    Attributes
    ----------
    key : int
        The key of the closest reference (1 to 25).
    values : ndarray of float32
        That reference's values as they were stored.
    distances : ndarray of float32
        The distance to every key from 1 to the highest stored, -1 for an
        empty key.
    """

    key: int
    values: F32
    distances: F32


class Distance:
    """``lyr.distance``: up to 25 reference vectors under the keys 1 to 25.

    Every vector (reference, input, weights) is stretched or thinned to 350
    elements: element i takes element i * n // 350 of the n given.

    Parameters
    ----------
    mode : {1, 0, 2}
        0 Manhattan, 1 Euclidean, 2 Minkowski (with `order`). Setting the mode
        sets `order` to mode + 1.
    useweights : {0, 1}
        1: the element weights of `weights` apply.
    """

    __slots__ = ("_core",)

    mode = _Setting[int]("0 Manhattan, 1 Euclidean, 2 Minkowski; setting it sets order to mode + 1.")
    order = _Setting[int]("Exponent of the Minkowski metric (set in mode 2 only).")
    useweights = _Setting[int]("1: the element weights apply.")
    count = _Reading[int]("The highest stored key (0: none).")

    def __init__(self, mode: int = 1, useweights: int = 0) -> None:
        self._core = _lyr.Distance(mode, useweights)

    def store(self, key: int, values: npt.ArrayLike) -> None:
        """Stores a reference.

        Parameters
        ----------
        key : int
            1 to 25.
        values : array_like, 1-D
            1 to 32767 numbers, taken in single precision as the object's atoms.
        """
        self._core.store(key, values)

    def clear(self) -> None:
        """Empties every key and resets the weights to 1."""
        self._core.clear()

    def weights(self, values: npt.ArrayLike) -> None:
        """Sets the element weights (stretched to 350, kept above 0, scaled to a mean of 1).

        Parameters
        ----------
        values : array_like, 1-D
            The weights.
        """
        self._core.weights(values)

    def match(self, x: Union[npt.ArrayLike, Number, None] = None) -> Optional[Match]:
        """Compares an input with every stored reference.

        Parameters
        ----------
        x : array_like or number, optional
            A list, or one number for every element; None matches the input in
            force again.

        Returns
        -------
        Match or None
            ``(key, values, distances)``; None while nothing is stored, or when
            no distance is a number (a NaN distance never wins).
        """
        found = self._core.match(x)
        return None if found is None else Match(*found)


# ---------------------------------------------------------------------------
# lyr.average, lyr.smooth

class Average:
    """``lyr.average``: running mean of the last `size` inputs, element by element.

    An input is an int or a float (taken in single precision, as the object's
    int and float messages) or a list (whose ints enter exactly). A change of input kind or list length restarts
    the window, as in the object.

    Parameters
    ----------
    size : int, default 10
        Number of inputs averaged, 1 to 256.
    mode : {0, 1, 2, 3}
        0 arithmetic, 1 geometric, 2 harmonic, 3 quadratic mean.
    """

    __slots__ = ("_core",)

    size = _Setting[int]("Number of inputs averaged, 1 to 256.")
    mode = _Setting[int]("0 arithmetic, 1 geometric, 2 harmonic, 3 quadratic.")
    last = _Reading[Optional[F32]]("The last result (what 'bang' sends), or None before the first input.")

    def __init__(self, size: int = 10, mode: int = 0) -> None:
        self._core = _lyr.Average(size, mode)

    def input(self, x: Union[Number, npt.ArrayLike]) -> F32:
        """Takes the next input.

        Parameters
        ----------
        x : int, float or array_like
            An int or a float (taken in single precision) or a list.

        Returns
        -------
        ndarray of float32
            The means, one per element.
        """
        return self._core.input(x)

    def clear(self) -> None:
        """Restarts the window."""
        self._core.clear()


def average(values: npt.ArrayLike, size: int = 10, mode: int = 0) -> F32:
    """Running means of a stream through a fresh `Average`.

    Parameters
    ----------
    values : array_like, 1-D or 2-D
        1-D: a stream of numbers (ints for an integer dtype, else floats);
        2-D: a stream of lists, one per row.
    size, mode
        As in `Average`.

    Returns
    -------
    ndarray of float32
        The means after each input, in the shape of `values`.
    """
    return _lyr.average(values, size, mode)


class Smooth:
    """``lyr.smooth``: exponential smoothing by 2 / (size + 1), element by element.

    Inputs as for `Average`; the first input of a stream passes unchanged and
    seeds the smoothing.

    Parameters
    ----------
    size : int, default 10
        Smoothing span, from 1.
    """

    __slots__ = ("_core",)

    size = _Setting[int]("Smoothing span, from 1: the fraction is 2 / (size + 1).")
    last = _Reading[Optional[F32]]("The last result (what 'bang' sends), or None before the first input.")

    def __init__(self, size: int = 10) -> None:
        self._core = _lyr.Smooth(size)

    def input(self, x: Union[Number, npt.ArrayLike]) -> F32:
        """Takes the next input.

        Parameters
        ----------
        x : int, float or array_like
            An int or a float (taken in single precision) or a list.

        Returns
        -------
        ndarray of float32
            The smoothed values, one per element.
        """
        return self._core.input(x)

    def clear(self) -> None:
        """Restarts the smoothing."""
        self._core.clear()


def smooth(values: npt.ArrayLike, size: int = 10) -> F32:
    """Smoothed values of a stream through a fresh `Smooth`.

    Parameters
    ----------
    values : array_like, 1-D or 2-D
        1-D: a stream of numbers; 2-D: a stream of lists, one per row.
    size : int, default 10
        As in `Smooth`.

    Returns
    -------
    ndarray of float32
        The smoothed values after each input, in the shape of `values`.
    """
    return _lyr.smooth(values, size)


# ---------------------------------------------------------------------------
# lyr.gaussian

def gaussian(x: Union[Number, npt.ArrayLike], deviation: float = 1.0,
             expectation: float = 0.0) -> Union[float, F32]:
    """The normal density ``lyr.gaussian`` sends for each x.

    Parameters
    ----------
    x : number or array_like
        Where to evaluate; numbers enter as the object's atoms hold them
        (floats in single precision).
    deviation : float, default 1.0
        Standard deviation, above 0 once in single precision.
    expectation : float, default 0.0
        The mean.

    Returns
    -------
    float or ndarray of float32
        A float for a number, else an array in the shape of `x`.
    """
    return _lyr.gaussian(x, deviation, expectation)


def fwhm(deviation: float = 1.0) -> float:
    """Full width at half maximum, 2 sqrt(2 ln 2) deviation, as ``lyr.gaussian`` sends it.

    Parameters
    ----------
    deviation : float, default 1.0
        Standard deviation, above 0 once in single precision.

    Returns
    -------
    float
        The width, computed in single precision.
    """
    return _lyr.fwhm(deviation)


# ---------------------------------------------------------------------------
# lyr.rlg

class Rlg:
    """``lyr.rlg``: lists of random numbers, each between its element's bounds.

    Bounds start at 0 and 10 for every element.

    Parameters
    ----------
    seed : int, optional
        A nonzero 32-bit seed gives a reproducible sequence; None (or 0) seeds
        from the time of day.
    size : int, default 10
        List length, 1 to 256.
    mode : {0, 1}
        0: int32 lists; 1: float32 lists.

    Notes
    -----
    Each element is (r / 32767) * (max - min) + min, r uniform from 0 to 32767
    (15 bits). In integer mode the value is truncated toward zero: the whole
    open range (-1, 1) gives 0, and the top bound comes out only when r is
    32767 (one draw in 32768), so bounds 0 and 10 give 0 to 9 evenly and 10
    almost never. An element whose minimum is above its maximum has them
    swapped, and they stay swapped.
    """

    __slots__ = ("_core",)

    size = _Setting[int]("List length, 1 to 256: the next bang draws this many.")
    mode = _Setting[int]("0: int32 lists; 1: float32 lists.")

    def __init__(self, seed: Optional[int] = None, size: int = 10, mode: int = 0) -> None:
        self._core = _lyr.Rlg(seed, size, mode)

    def bang(self) -> Union[npt.NDArray[np.int32], F32]:
        """Draws a list.

        Returns
        -------
        ndarray of int32 (mode 0) or float32 (mode 1)
            `size` values, each between its element's bounds.
        """
        return self._core.bang()

    def seed(self, seed: Optional[int]) -> None:
        """Reseeds the random source.

        Parameters
        ----------
        seed : int or None
            A nonzero 32-bit number gives a reproducible sequence; None or 0
            seeds from the time of day.
        """
        self._core.seed(seed)

    def minimum(self, x: Union[Number, npt.ArrayLike]) -> None:
        """Sets the lower bounds.

        Parameters
        ----------
        x : number or array_like
            One number for every element, or a list stretched or thinned to
            `size` elements (element i takes element i * len(x) // size).
        """
        self._core.minimum(x)

    def maximum(self, x: Union[Number, npt.ArrayLike]) -> None:
        """Sets the upper bounds.

        Parameters
        ----------
        x : number or array_like
            As for `minimum`.
        """
        self._core.maximum(x)
