#!/usr/bin/python3
"""lyr.rlg through a host (lyr-host, or Pd through lyr-pd-host): lists of
bounds are stretched or thinned to the current size, whether or not a list has
been drawn, and whatever the length of the last one.

Where an element's minimum equals its maximum the draw is that number exactly,
so equal lists on both inlets show which bounds each element took.

usage: rlg_bounds_test.py HOST MODULE_DIR
"""
import subprocess
import sys

HOST, MODULES = sys.argv[1], sys.argv[2]

failures = []


def lists_after(creation, script):
    """Runs a script on a fresh lyr.rlg named r; gives its lists as numbers."""
    out = subprocess.run([HOST, "--modules", MODULES], input=f"new r lyr.rlg {creation}\n" + script, text=True,
                         capture_output=True, check=True, timeout=120).stdout.splitlines()
    return [[float(w) for w in line.split()[2:]] for line in out if line.startswith("r:0 list")]


def expect(condition, what):
    if not condition:
        failures.append(what)


# (creation, messages, what each element of the last list must be: a number,
# or a (low, high) range)
CASES = [
    # Before any bang, in either mode: the lists fill all ten elements.
    ("@mode 1", "r:1 1 2\nr:2 1 2\n", [1] * 5 + [2] * 5),
    ("@mode 0", "r:1 1 2\nr:2 1 2\n", [1] * 5 + [2] * 5),
    # The help's case: minima 0 5 and maxima 5 100, then a bang.
    ("@mode 1", "r:1 0 5\nr:2 5 100\n", [(0, 5)] * 5 + [(5, 100)] * 5),
    # After a size change, before the bang that takes it: six elements from six values.
    ("@size 3 @mode 1", "r bang\nr size 6\nr:1 1 2 3 4 5 6\nr:2 1 2 3 4 5 6\n", [1, 2, 3, 4, 5, 6]),
    # Thinned: eight values over four elements take every other one.
    ("@size 4 @mode 1", "r bang\nr:1 1 2 3 4 5 6 7 8\nr:2 1 2 3 4 5 6 7 8\n", [1, 3, 5, 7]),
    # A list fills the size in force when it arrives; elements past it keep
    # their bounds (0 to 10) when the size grows afterwards.
    ("@size 4 @mode 1", "r:1 1 2\nr:2 1 2\nr size 8\n", [1, 1, 2, 2] + [(0, 10)] * 4),
    # The largest size, from a single value and from a long list.
    ("@size 256 @mode 1", "r:1 7\nr:2 list 7 8\n", [(7, 7)] * 128 + [(7, 8)] * 128),
]

for creation, script, want in CASES:
    lists = lists_after(creation, script + "r bang\n")
    got = lists[-1] if lists else []
    where = f"{creation} | {script.strip()!r}"
    if len(got) != len(want):
        failures.append(f"{where}: {len(got)} elements, want {len(want)}: {got}")
        continue
    for i, (g, w) in enumerate(zip(got, want)):
        ok = g == w if not isinstance(w, tuple) else w[0] <= g <= w[1]
        expect(ok, f"{where}: element {i} is {g}, want {w}")

if failures:
    print("\n".join(failures[:20]))
    sys.exit(1)
print("ok")
