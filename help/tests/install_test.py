"""`cmake --install` puts every class's help patcher and reference page, the example
patchers and the overview into the Max package, and a package-info.json that claims
only the platforms whose Max modules the package holds.

    install_test.py BUILD_DIR MAX_PACKAGE_DIR
"""
import json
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
    want += [os.path.join("interfaces", "lyr-obj-qlookup.json"), os.path.join("extras", "lyr.overview.maxpat")]
    examples = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "examples")
    want += [os.path.join("examples", f) for f in os.listdir(examples) if f.endswith(".maxpat")]
    missing = [w for w in want if not os.path.isfile(os.path.join(root, w)) or
               os.path.getsize(os.path.join(root, w)) == 0]
    if missing:
        print("not installed:", *missing, sep="\n  ")
        sys.exit(1)
    # This build's modules load into lyr-host only (an SDK build holds Max modules).
    with open(os.path.join(root, "package-info.json"), encoding="utf-8") as f:
        info = json.load(f)
    with open(os.path.join(root, "README.md"), encoding="utf-8") as f:
        readme = f.read()
    if info["os"] != {} or not info.get("version") or not info.get("description") or \
            "for `lyr-host` only" not in readme or "@" in readme:
        print(f"package-info.json os {info['os']}, version {info.get('version')!r}: not a package for lyr-host "
              f"only, or its README does not say so")
        sys.exit(1)
