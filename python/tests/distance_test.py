"""lyr.Distance: NaN distances never win, and a match where no distance is a
number is None; references holding NaN are stored as given."""
import numpy as np
import pytest

import lyr

NAN = float("nan")


@pytest.mark.parametrize("mode,order", [(0, None), (1, None), (2, None), (2, 40)])
def test_a_nan_distance_never_wins(mode, order):
    d = lyr.Distance(mode=mode)
    if order:
        d.order = order
    d.store(1, [1, NAN])
    d.store(2, [1, 2])
    d.store(3, [7, 7])
    key, values, distances = d.match([1, 2])
    assert key == 2 and np.array_equal(values, [1, 2])
    assert np.isnan(distances[0]) and distances[1] == 0 and distances[2] > 0


def test_no_number_no_match():
    d = lyr.Distance()
    d.store(1, [1, NAN])
    d.store(3, [4, 5])
    assert d.match([NAN, 2]) is None
    assert d.match() is None
    assert d.count == 3
    key, values, distances = d.match(np.array([1.0, 2.0]))
    assert key == 3 and np.array_equal(values, [4, 5])
    assert np.isnan(distances[0]) and distances[1] == -1


def test_nan_matches_agree_with_the_object(host):
    # Infinity less infinity: 1e39 is infinite once a float atom holds it.
    d = lyr.Distance()
    d.store(1, [np.inf, 2])
    d.store(2, [5, 5])
    got = d.match([np.inf, 2])
    d.store(2, [np.inf, np.inf])
    lines = host.run("new d lyr.distance\nd:1 1 1e39 2\nd:1 2 5 5\nd 1e39 2\nd:1 2 1e39 1e39\nd 1e39\n")
    assert [l for l in lines if l.startswith("d:0")] == ["d:0 float 2"]
    assert got[0] == 2 and np.array_equal(got[1], host.lists(lines, "d:1")[0])
    want = host.lists(lines, "d:2")
    assert len(want) == 2
    np.testing.assert_array_equal(got[2], want[0])
    assert d.match(np.inf) is None
    assert lines.count("post: lyr.distance : every distance is NaN, no closest key") == 1
