#!/usr/bin/env python3
"""Checks Windows modules with objdump -p: each exports exactly ext_main and main,
and imports no library but the system's, the host library and FFTW (the C++
runtime is linked in). Every Linux module must have its Windows counterpart.
Usage: check_modules.py OBJDUMP LINUX_MODULE_DIR WINDOWS_MODULE_DIR SUFFIX
"""
import glob
import os
import re
import subprocess
import sys

ALLOWED_IMPORTS = {"kernel32.dll", "msvcrt.dll", "liblyr_hostapi.dll", "libfftw3-3.dll"}

objdump, linux_dir, windows_dir, suffix = sys.argv[1:5]
classes = sorted(os.path.basename(p)[: -len(".so")] for p in glob.glob(f"{linux_dir}/*.so"))
if not classes:
    sys.exit(f"no Linux modules in {linux_dir}")
bad = []
for name in classes:
    path = os.path.join(windows_dir, name + suffix)
    if not os.path.exists(path):
        bad.append(f"{path}: missing")
        continue
    dump = subprocess.run([objdump, "-p", path], capture_output=True, text=True, check=True).stdout
    table = dump.split("[Ordinal/Name Pointer] Table", 1)
    exports = set(re.findall(r"^\s*\[\s*\d+\]\s+(\S+)\s*$", table[1].split("\n\n", 1)[0], re.M)) if len(table) > 1 else set()
    imports = {d.lower() for d in re.findall(r"DLL Name: (\S+)", dump)}
    if exports != {"ext_main", "main"}:
        bad.append(f"{path}: exports {sorted(exports)}")
    if not imports <= ALLOWED_IMPORTS:
        bad.append(f"{path}: imports {sorted(imports - ALLOWED_IMPORTS)}")
if bad:
    sys.exit("\n".join(bad))
print(f"{len(classes)} {suffix} modules export only ext_main and main and import only {sorted(ALLOWED_IMPORTS)}")
