"""What the module's tests share: the runner, a signal written as a sound file,
and the runner's output read back as float32."""
import os
import subprocess

import numpy as np
import pytest
import soundfile


class Host:
    """lyr-host with the build's modules (LYR_HOST, LYR_MODULE_DIR)."""

    def __init__(self, path, modules):
        self.path, self.modules = path, modules

    def run(self, script, sr=44100, vs=64):
        out = subprocess.run([self.path, "--modules", self.modules, "--quiet", "--sr", str(sr), "--vs", str(vs)],
                             input=script, text=True, capture_output=True, check=True).stdout
        return out.splitlines()

    def lists(self, lines, outlet, dtype=np.float32):
        """The atoms of every message from OUTLET (e.g. "s:0"), in order."""
        rows = []
        for line in lines:
            words = line.split()
            if words and words[0] == outlet:
                numbers = words[2:] if words[1] in ("list", "float", "int") else words[1:]
                rows.append(np.array([float(w) for w in numbers], dtype=np.float64).astype(dtype))
        return rows


@pytest.fixture(scope="session")
def host():
    path, modules = os.environ.get("LYR_HOST"), os.environ.get("LYR_MODULE_DIR")
    if not path or not modules:
        pytest.skip("LYR_HOST and LYR_MODULE_DIR name the runner and its modules (ctest sets them)")
    return Host(path, modules)


def mixed_signal(seconds=1.0, sr=44100, seed=7):
    """Noise, two sines and a burst: every bin has something, levels change."""
    rng = np.random.default_rng(seed)
    n = int(seconds * sr) // 64 * 64
    t = np.arange(n) / sr
    x = 0.3 * np.sin(2 * np.pi * 440 * t) + 0.2 * np.sin(2 * np.pi * 3100 * t * (1 + t))
    x += 0.05 * rng.standard_normal(n)
    x[n // 3: n // 2] *= 4.0
    return x.astype(np.float32)


mixed_signal.__test__ = False  # a helper, not a test


@pytest.fixture(scope="session")
def signal():
    return mixed_signal()


@pytest.fixture
def wav(tmp_path):
    """Writes float32 samples as a WAV file the runner plays bit for bit."""
    def write(x, sr=44100, name="in.wav"):
        path = tmp_path / name
        soundfile.write(path, x, sr, subtype="FLOAT")
        return str(path)
    return write


def same_bits(got, want):
    """float32 arrays equal bit for bit, NaN matching NaN (the runner prints no payload)."""
    got, want = np.asarray(got, np.float32), np.asarray(want, np.float32)
    assert got.shape == want.shape, (got.shape, want.shape)
    nan = np.isnan(want)
    assert np.array_equal(np.isnan(got), nan)
    g, w = got[~nan], want[~nan]
    mismatch = np.flatnonzero(g.view(np.uint32) != w.view(np.uint32))
    assert mismatch.size == 0, f"{mismatch.size} values differ, first at {mismatch[0]}: {g[mismatch[0]]!r} != {w[mismatch[0]]!r}"
