"""`cmake --install` puts the eight help patchers and reference pages into the Max package.

    install_test.py BUILD_DIR MAX_PACKAGE_DIR
"""
import os
import subprocess
import sys
import tempfile

BUILD, PACKAGE = sys.argv[1], sys.argv[2]
CLASSES = open(os.path.join(BUILD, "classes.txt")).read().split()
with tempfile.TemporaryDirectory() as prefix:
    subprocess.run(["cmake", "--install", BUILD, "--component", "max", "--prefix", prefix], check=True,
                   capture_output=True)
    root = os.path.join(prefix, PACKAGE)
    want = [os.path.join("help", f"{c}.maxhelp") for c in CLASSES]
    want += [os.path.join("docs", "refpages", "lyr", f"{c}.maxref.xml") for c in CLASSES]
    want += [os.path.join("interfaces", "lyr-obj-qlookup.json")]
    missing = [w for w in want if not os.path.isfile(os.path.join(root, w)) or
               os.path.getsize(os.path.join(root, w)) == 0]
    if missing:
        print("not installed:", *missing, sep="\n  ")
        sys.exit(1)
