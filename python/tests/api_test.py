"""The package's surface: every class of the build offered, every public
callable with a real signature and a numpy-style docstring that names its
parameters, and Python's own errors for calls that do not fit."""
import inspect
import os
import re

import numpy as np
import pytest

import lyr


def test_every_class_of_the_build_has_its_python_names():
    """lyr.OBJECTS maps each class of the build's class list to the names that
    offer it; a class without an entry, or an entry the module lacks, fails."""
    path = os.environ.get("LYR_CLASS_LIST")
    if not path:
        pytest.skip("LYR_CLASS_LIST names the build's class list (ctest sets it)")
    with open(path) as f:
        classes = [line.strip() for line in f if line.strip()]
    problems = []
    for name in classes:
        if name not in lyr.OBJECTS:
            problems.append(f"{name}: the Python module offers nothing for it (no entry in lyr.OBJECTS, "
                            "python/lyr/__init__.py)")
            continue
        for python_name in lyr.OBJECTS[name]:
            if not callable(getattr(lyr, python_name, None)):
                problems.append(f"{name}: the Python module lacks lyr.{python_name}")
    problems += [f"{name}: in lyr.OBJECTS but not a class of this build" for name in lyr.OBJECTS if name not in classes]
    assert not problems, "\n".join(problems)


def public_callables():
    """(qualified name, object) of every public function, class and method."""
    for name in lyr.__all__:
        thing = getattr(lyr, name)
        if not callable(thing):
            continue
        yield name, thing
        if inspect.isclass(thing) and not issubclass(thing, tuple):
            for member, value in vars(thing).items():
                if not member.startswith("_") and inspect.isfunction(value):
                    yield f"{name}.{member}", value


def documented_names(doc, section):
    """The names a numpy-style section documents ("a, b : type" or "a" lines)."""
    found = re.search(rf"^{section}\n-{{{len(section)}}}\n(.*?)(?:\n\n[A-Z][a-z ]+\n-+\n|\Z)", doc, re.S | re.M)
    if not found:
        return set()
    names = set()
    for line in found.group(1).splitlines():
        if line.strip() and not line.startswith(" "):
            names.update(part.strip() for part in line.split(" : ")[0].split(","))
    return names


@pytest.mark.parametrize("name,thing", list(public_callables()), ids=lambda v: v if isinstance(v, str) else "")
def test_signature_and_numpy_docstring(name, thing):
    signature = inspect.signature(thing)
    doc = inspect.getdoc(thing)
    assert doc and doc.splitlines()[0].strip(), f"{name} has no summary line"
    parameters = [p for p in signature.parameters if p not in ("self", "cls")]
    if inspect.isclass(thing) and issubclass(thing, tuple):
        assert documented_names(doc, "Attributes") == set(parameters), f"{name}: Attributes section vs {parameters}"
        return
    if parameters:
        assert documented_names(doc, "Parameters") == set(parameters), f"{name}: Parameters section vs {parameters}"
    if not inspect.isclass(thing) and signature.return_annotation not in ("None", None):
        assert "\nReturns\n-------\n" in doc, f"{name} has no Returns section"


def test_attributes_are_documented():
    for name in lyr.__all__:
        cls = getattr(lyr, name)
        if inspect.isclass(cls) and not issubclass(cls, tuple):
            for member, value in vars(cls).items():
                if not member.startswith("_"):
                    assert inspect.getdoc(value), f"{name}.{member} has no documentation"


@pytest.mark.parametrize("call,words", [
    (lambda: lyr.spectrum(np.zeros(64), 44100, hop=256), "spectrum() got an unexpected keyword argument 'hop'"),
    (lambda: lyr.Spectrum(44100, hop=256), "Spectrum.__init__() got an unexpected keyword argument 'hop'"),
    (lambda: lyr.centroid(np.zeros(64), 44100, 1024, 2, 0, 1), "centroid() takes from 2 to 5 positional arguments"),
    (lambda: lyr.Average(size=3).input(), "Average.input() missing 1 required positional argument: 'x'"),
    (lambda: lyr.Rlg(sed=3), "Rlg.__init__() got an unexpected keyword argument 'sed'"),
])
def test_calls_that_do_not_fit_raise_pythons_own_type_error(call, words):
    with pytest.raises(TypeError) as caught:
        call()
    assert str(caught.value) == words or str(caught.value).startswith(words)


def test_settings_read_and_write_through_the_instance():
    s = lyr.Spectrum(48000, 512, 4, smooth=3)
    s.logfreq, s.smooth = 1, 7
    assert (s.logfreq, s.smooth, s.window, s.overlap, s.sr, s.domain) == (1, 7, 512, 4, 48000.0, (0.0, 24000.0))
    with pytest.raises(AttributeError):
        s.window = 1024
    with pytest.raises(AttributeError):
        s.colour = 1
    d = lyr.Distance(mode=2)
    d.order = 5
    assert (d.mode, d.order, d.count) == (2, 5, 0)
