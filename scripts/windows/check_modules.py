#!/usr/bin/env python3
"""Checks Windows modules with objdump -p: each exports exactly ext_main and main,
and imports no library but the system's, the host's and FFTW. The compiler's
runtime DLLs are named as such: a module that imports one does not load on a
machine without the compiler (the runtime must be linked in). Every Linux module
must have its Windows counterpart.
Usage: check_modules.py OBJDUMP LINUX_MODULE_DIR WINDOWS_MODULE_DIR SUFFIX [HOST_DLL...]
HOST_DLL: the libraries of the host the modules are built for (default liblyr_hostapi.dll,
the embedded host's; MaxAPI.dll and MaxAudio.dll for an SDK build).
"""
import glob
import os
import re
import subprocess
import sys

SYSTEM = {"kernel32.dll", "msvcrt.dll"}
PACKAGED = {"libfftw3-3.dll"}  # beside the modules, or in the package's support/
COMPILER_RUNTIME = {"libstdc++-6.dll", "libgcc_s_seh-1.dll", "libgcc_s_dw2-1.dll", "libwinpthread-1.dll"}

objdump, linux_dir, windows_dir, suffix = sys.argv[1:5]
host = {d.lower() for d in sys.argv[5:]} or {"liblyr_hostapi.dll"}
allowed = SYSTEM | PACKAGED | host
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
    if imports & COMPILER_RUNTIME:
        bad.append(f"{path}: imports the compiler's runtime {sorted(imports & COMPILER_RUNTIME)}")
    if imports - allowed - COMPILER_RUNTIME:
        bad.append(f"{path}: imports {sorted(imports - allowed - COMPILER_RUNTIME)}")
if bad:
    sys.exit("\n".join(bad))
print(f"{len(classes)} {suffix} modules export only ext_main and main and import only {sorted(allowed)}")
