"""Builds the Python package lyr: the pure-Python layer python/lyr and its
extension lyr._lyr, which CMake builds from the cores (the project configured
with LYR_PYTHON_ONLY, for the interpreter that runs this build).

The build folder is build-pip/ (setuptools' own default, build/, is the project's
CMake tree), or LYR_BUILD_BASE when that is set. The version is the project's,
from CMakeLists.txt, the source the extension's lyr.__version__ is built from.
"""
import os
import re
import shutil
import subprocess
import sys

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

ROOT = os.path.dirname(os.path.abspath(__file__))
BUILD_BASE = os.environ.get("LYR_BUILD_BASE") or os.path.join(ROOT, "build-pip")


def project_version():
    with open(os.path.join(ROOT, "CMakeLists.txt"), encoding="utf-8") as f:
        found = re.search(r"^project\(lyr VERSION ([0-9.]+)", f.read(), re.M)
    if not found:
        sys.exit("setup.py: no project(lyr VERSION ...) line in CMakeLists.txt")
    return found.group(1)


class CMakeBuild(build_ext):
    """Configures the project for the Python module alone and builds its target;
    copies the extension and the libraries laid out beside it into the package."""

    def build_extension(self, ext):
        tree = os.path.join(BUILD_BASE, "cmake")
        configure = ["cmake", "-S", ROOT, "-B", tree, "-DLYR_PYTHON_ONLY=ON", "-DCMAKE_BUILD_TYPE=Release",
                     f"-DPython_EXECUTABLE={sys.executable}"]
        if shutil.which("ninja") and not os.path.exists(os.path.join(tree, "CMakeCache.txt")):
            configure.append("-GNinja")
        subprocess.run(configure, check=True)
        subprocess.run(["cmake", "--build", tree, "--target", "lyr_python", "--parallel", str(os.cpu_count() or 1)],
                       check=True)
        built = os.path.join(tree, "python", "site", "lyr")
        target = os.path.dirname(os.path.abspath(self.get_ext_fullpath(ext.name)))
        os.makedirs(target, exist_ok=True)
        extension = os.path.basename(self.get_ext_fullpath(ext.name))
        if not os.path.exists(os.path.join(built, extension)):
            sys.exit(f"setup.py: CMake built no {extension} in {built}")
        for name in os.listdir(built):
            # The extension and what lies beside it for it (SLEEF, its licence); the
            # pure-Python files come from python/lyr.
            if name == extension or name.startswith("lib") or name.startswith("LICENSE"):
                shutil.copy2(os.path.join(built, name), os.path.join(target, name))
        # Without the debug information the build keeps.
        if shutil.which("strip"):
            subprocess.run(["strip", "--strip-debug", os.path.join(target, extension)], check=True)


setup(
    version=project_version(),
    packages=["lyr"],
    package_dir={"": "python"},
    package_data={"lyr": ["py.typed", "*.pyi"]},
    ext_modules=[Extension("lyr._lyr", sources=[])],
    cmdclass={"build_ext": CMakeBuild},
    zip_safe=False,
    options={"build": {"build_base": BUILD_BASE}, "egg_info": {"egg_base": BUILD_BASE}},
)
