"""The lyr analysis objects on numpy arrays (type stubs of the extension module)."""
from typing import Literal, Optional, Sequence, Tuple, Union

import numpy as np
import numpy.typing as npt

__version__: str

Signal = npt.ArrayLike  # 1-D numbers: float32 is read in place, other dtypes are converted once
Number = Union[int, float, np.integer, np.floating]
Switch = Literal[0, 1]
F32 = npt.NDArray[np.float32]

def spectrum(x: Signal, sr: float, window: int = 1024, overlap: int = 2, *, logamp: Switch = 1,
             logfreq: Switch = 0, domain: Tuple[float, float] = ..., smooth: int = 5, resize: Switch = 0,
             interval: Optional[int] = None, vector_size: int = 64) -> F32:
    """Spectrum lists of a signal as lyr.spectrum~ sends them: one row per list (2-D float32)."""

class Spectrum:
    """lyr.spectrum~ chunk by chunk."""
    logamp: Switch
    logfreq: Switch
    smooth: int
    resize: Switch
    interval: Optional[int]
    @property
    def domain(self) -> Tuple[float, float]: ...
    @property
    def bins(self) -> Tuple[int, int]: ...
    @property
    def vector_size(self) -> int: ...
    @property
    def window(self) -> int: ...
    @property
    def overlap(self) -> int: ...
    @property
    def sr(self) -> float: ...
    def __init__(self, sr: float, window: int = 1024, overlap: int = 2, *, logamp: Switch = 1, logfreq: Switch = 0,
                 domain: Tuple[float, float] = ..., smooth: int = 5, resize: Switch = 0,
                 interval: Optional[int] = None, vector_size: int = 64) -> None: ...
    def process(self, x: Signal) -> F32:
        """The lists sent while these samples went through, one row each."""

def centroid(x: Signal, sr: float, window: int = 1024, overlap: int = 2, logamp: Switch = 0, *,
             signal: bool = True) -> Tuple[Optional[F32], F32, npt.NDArray[np.int64]]:
    """(output signal in Hz or None, centroid of every completed frame, sample where each first holds)."""

class Centroid:
    """lyr.centroid~ chunk by chunk; sample indices count from the first chunk."""
    logamp: Switch
    @property
    def window(self) -> int: ...
    @property
    def overlap(self) -> int: ...
    @property
    def sr(self) -> float: ...
    def __init__(self, sr: float, window: int = 1024, overlap: int = 2, logamp: Switch = 0) -> None: ...
    def process(self, x: Signal, *, signal: bool = True) -> Tuple[Optional[F32], F32, npt.NDArray[np.int64]]: ...

def statistic(values: Signal) -> F32:
    """minimum, maximum, mean, variance, deviation, standard error, skewness, excess kurtosis."""

class Distance:
    """lyr.distance: up to 25 references under keys 1 to 25, every vector stretched to 350 elements."""
    mode: Literal[0, 1, 2]
    order: int
    useweights: Switch
    @property
    def count(self) -> int: ...
    def __init__(self, mode: Literal[0, 1, 2] = 1, useweights: Switch = 0) -> None: ...
    def store(self, key: int, values: Signal) -> None: ...
    def clear(self) -> None: ...
    def weights(self, values: Signal) -> None: ...
    def match(self, x: Union[Signal, Number, None] = None) -> Optional[Tuple[int, F32, F32]]:
        """(closest key, its values as stored, distances to keys 1..highest, -1 where empty), or None."""

class Average:
    """lyr.average: running mean of the last `size` inputs (mode 0 arithmetic, 1 geometric, 2 harmonic, 3 quadratic)."""
    size: int
    mode: Literal[0, 1, 2, 3]
    @property
    def last(self) -> Optional[F32]: ...
    def __init__(self, size: int = 10, mode: Literal[0, 1, 2, 3] = 0) -> None: ...
    def input(self, x: Union[Number, Signal]) -> F32: ...
    def clear(self) -> None: ...

def average(values: npt.ArrayLike, size: int = 10, mode: Literal[0, 1, 2, 3] = 0) -> F32:
    """A 1-D stream of numbers or a 2-D stream of lists through a fresh Average."""

class Smooth:
    """lyr.smooth: exponential smoothing by 2 / (size + 1)."""
    size: int
    @property
    def last(self) -> Optional[F32]: ...
    def __init__(self, size: int = 10) -> None: ...
    def input(self, x: Union[Number, Signal]) -> F32: ...
    def clear(self) -> None: ...

def smooth(values: npt.ArrayLike, size: int = 10) -> F32:
    """A 1-D stream of numbers or a 2-D stream of lists through a fresh Smooth."""

def gaussian(x: Union[Number, npt.ArrayLike], deviation: float = 1.0, expectation: float = 0.0) -> Union[float, F32]:
    """The normal density at x, as lyr.gaussian sends it."""

def fwhm(deviation: float = 1.0) -> float:
    """Full width at half maximum of the curve."""

class Rlg:
    """lyr.rlg: lists of random numbers between per-element bounds (0 and 10 at first)."""
    size: int
    mode: Switch
    def __init__(self, seed: Optional[int] = None, size: int = 10, mode: Switch = 0) -> None: ...
    def bang(self) -> Union[npt.NDArray[np.int32], F32]: ...
    def seed(self, seed: Optional[int]) -> None: ...
    def minimum(self, x: Union[Number, Signal]) -> None: ...
    def maximum(self, x: Union[Number, Signal]) -> None: ...
