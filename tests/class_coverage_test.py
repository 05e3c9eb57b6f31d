"""Every class of the build has what documents it: its object's help layout and its
documentation text (written by hand), the help patcher and the reference page made
from them (tools/lyrgen), and its Pd help patch. A class added to LYR_OBJECTS
without one of them fails here, naming what it lacks.

usage: class_coverage_test.py BUILD_DIR       (lyrgen on the module path: PYTHONPATH=tools)"""
import os
import sys

from lyrgen.build import SOURCE, Build

build = Build(sys.argv[1])
if not build.classes:
    sys.exit("no classes in " + os.path.join(build.folder, "classes.txt"))
generate = f"written by cmake --build {build.folder} --target lyr_generate"
missing = []
for c in build.classes:
    folder = os.path.relpath(build.folder_of(c), SOURCE)
    for what, path, how in (
            ("help layout", os.path.join(folder, "help.py"), "its help patcher's tabs"),
            ("documentation text", os.path.join("docs", "text", c + ".txt"), "its reference page's prose"),
            ("help patcher", os.path.join("help", c + ".maxhelp"), generate),
            ("reference page", os.path.join("docs", "refpages", "lyr", c + ".maxref.xml"), generate),
            ("Pd help patch", os.path.join("pd", "help", c + "-help.pd"), "written by hand")):
        if not os.path.isfile(os.path.join(SOURCE, path)):
            missing.append(f"{c}: no {what} ({path}: {how})")
if missing:
    sys.exit("\n".join(missing))
print(f"{len(build.classes)} classes, each with its help layout and patcher, documentation text, reference page "
      "and Pd help patch")
