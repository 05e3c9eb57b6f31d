"""The package as pip installed it: its metadata, its types, and an extension
that needs no FFTW or SLEEF of the system (checked with them hidden)."""
import glob
import importlib.metadata
import os
import shlex
import shutil
import subprocess
import sys

import numpy as np
import pytest

import lyr
from conftest import mixed_signal

FOLDER = os.path.dirname(lyr.__file__)
EXTENSION = lyr._lyr.__file__


def installed():
    try:
        return importlib.metadata.distribution("lyr")
    except importlib.metadata.PackageNotFoundError:
        pytest.skip("lyr is not installed by pip here (a build folder on PYTHONPATH)")


def test_metadata_and_files():
    dist = installed()
    assert dist.version == lyr.__version__
    assert os.path.exists(os.path.join(FOLDER, "py.typed"))
    # pip uninstall removes what RECORD lists: every file of the package is there.
    recorded = {os.path.realpath(dist.locate_file(f)) for f in dist.files}
    here = {os.path.realpath(p) for p in glob.glob(os.path.join(FOLDER, "*")) if os.path.isfile(p)}
    assert here <= recorded, here - recorded


def dynamic_section(path):
    return subprocess.run(["readelf", "-dW", path], capture_output=True, text=True, check=True).stdout


def test_extension_needs_no_fftw_or_sleef_of_the_system():
    dynamic = dynamic_section(EXTENSION)
    needed = [line.split("[")[1].rstrip("]") for line in dynamic.splitlines() if "(NEEDED)" in line]
    assert not [n for n in needed if "fftw" in n], needed
    for name in (n for n in needed if "sleef" in n):
        assert os.path.exists(os.path.join(FOLDER, name)), f"{name} is not beside the extension"
        assert "[$ORIGIN]" in dynamic
    exported = subprocess.run(["nm", "-D", "--defined-only", EXTENSION], capture_output=True, text=True,
                              check=True).stdout.split()
    assert [word for word in exported if word.isidentifier() and len(word) > 1] == ["PyInit__lyr"]


def system_libraries():
    return sorted(p for d in glob.glob("/usr/lib/*-linux-gnu")
                  for p in glob.glob(os.path.join(d, "libfftw3*.so*")) + glob.glob(os.path.join(d, "libsleef*.so*"))
                  if not os.path.islink(p))


def test_imports_and_computes_the_same_bits_without_the_system_libraries(tmp_path):
    hide = system_libraries()
    if os.geteuid() != 0 or not shutil.which("unshare") or not hide:
        pytest.skip("needs root, unshare and the system's FFTW or SLEEF to hide")
    x = mixed_signal(0.5)
    np.save(tmp_path / "x.npy", x)
    script = ("import sys, numpy, lyr; x = numpy.load(sys.argv[1]); "
              "numpy.save(sys.argv[2], lyr.spectrum(x, 44100, 1024, 4).values); print(lyr._lyr.__file__)")
    mounts = " && ".join(f"mount --bind /dev/null {shlex.quote(p)}" for p in hide)
    command = shlex.join([sys.executable, "-c", script, str(tmp_path / "x.npy"), str(tmp_path / "db.npy")])
    done = subprocess.run(["unshare", "-m", "sh", "-c", f"{mounts} && exec {command}"], capture_output=True,
                          text=True, env=dict(os.environ, PYTHONPATH=os.pathsep.join(sys.path)))
    assert done.returncode == 0, done.stderr
    assert done.stdout.strip() == EXTENSION
    hidden = np.load(tmp_path / "db.npy")
    here = lyr.spectrum(x, 44100, 1024, 4).values
    assert hidden.tobytes() == here.tobytes()
