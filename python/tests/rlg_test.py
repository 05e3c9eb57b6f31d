"""lyr.Rlg: lists of bounds are stretched or thinned to the current size, as in
the object, before any draw and after a change of size."""
import numpy as np
import pytest

import lyr
from conftest import same_bits


@pytest.mark.parametrize("mode", [0, 1])
def test_bound_lists_fill_the_size_before_any_draw(mode):
    r = lyr.Rlg(seed=3, mode=mode)
    r.minimum([1, 2])
    r.maximum(np.array([1.0, 2.0]))
    want = np.array([1] * 5 + [2] * 5, dtype=np.int32 if mode == 0 else np.float32)
    got = r.bang()
    assert got.dtype == want.dtype and np.array_equal(got, want)


def test_bound_lists_follow_a_change_of_size():
    r = lyr.Rlg(seed=3, size=3, mode=1)
    r.bang()
    r.size = 6
    r.minimum(np.arange(1, 7))
    r.maximum(np.arange(1, 7))
    assert np.array_equal(r.bang(), np.arange(1, 7, dtype=np.float32))
    # Thinned, and elements past the size keep their bounds (0 to 10).
    r.size = 4
    r.minimum(np.arange(11, 19))
    r.maximum(np.arange(11, 19))
    r.size = 8
    got = r.bang()
    assert np.array_equal(got[:4], [11, 13, 15, 17])
    assert np.array_equal(got[4:6], [5, 6]) and np.all((got[6:] >= 0) & (got[6:] <= 10))


def test_bounds_agree_with_the_object(host):
    script = """new r lyr.rlg @mode 1 @size 7
r seed 9
r:1 list 0 5
r:2 list 5 100 7
r bang
r size 12
r:1 list -3 1
r bang
"""
    want = host.lists(host.run(script), "r:0")
    r = lyr.Rlg(seed=9, size=7, mode=1)
    r.minimum([0, 5])
    r.maximum([5, 100, 7])
    got = [r.bang()]
    r.size = 12
    r.minimum([-3, 1])
    got.append(r.bang())
    assert len(want) == 2
    for g, w in zip(got, want):
        same_bits(g, w)
