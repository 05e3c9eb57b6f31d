#!/usr/bin/env python3
"""Checks Wine's debugger channel (WINEDEBUG=+debugstr) for each module's attach
line: "DLL_PROCESS_ATTACH: ", then the module's own Windows path, then "\\n".
Usage: check_attach.py DEBUG_LOG WINDOWS_PATH...
"""
import re
import sys

log_path, expected = sys.argv[1], sys.argv[2:]
# Wine shows each OutputDebugStringA text as a C string: "Z:\\work\\..." for Z:\work\...
texts = [bytes(m, "utf-8").decode("unicode_escape")
         for m in re.findall(r'OutputDebugStringA "((?:[^"\\]|\\.)*)"', open(log_path, errors="replace").read())]
lines = ["".join(texts[i:i + 3]) for i in range(len(texts)) if texts[i] == "DLL_PROCESS_ATTACH: "]
missing = [p for p in expected if f"DLL_PROCESS_ATTACH: {p}\n".lower() not in (l.lower() for l in lines)]
if missing:
    sys.exit("no attach line for:\n  " + "\n  ".join(missing) + "\nseen:\n  " + "\n  ".join(map(repr, lines)))
print(f"{len(expected)} modules announced themselves: {lines[0]!r} ...")
