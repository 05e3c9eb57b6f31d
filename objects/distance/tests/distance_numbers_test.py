#!/usr/bin/python3
"""lyr.distance through a host (lyr-host, or Pd through lyr-pd-host): distances
that are not numbers, and orders and modes past 32 bits.

A typed 1e309 is infinite in every host (beyond even a double's range, so
whether float atoms hold floats or doubles), and infinity less infinity is NaN: references and inputs holding it make NaN distances in every
metric. A NaN distance never wins; when no distance is a number, the key and
the values stay silent and the distances still go out after one console line.

usage: distance_numbers_test.py HOST MODULE_DIR
"""
import math
import subprocess
import sys

HOST, MODULES = sys.argv[1], sys.argv[2]
NO_KEY = "lyr.distance : every distance is NaN, no closest key"

failures = []


def run(script):
    """Runs a script on a fresh lyr.distance named d; gives its outlet messages as
    (outlet, numbers) and its console lines, in order, past the banner."""
    out = subprocess.run([HOST, "--modules", MODULES], input="new d lyr.distance\n" + script, text=True,
                         capture_output=True, check=True, timeout=120).stdout.splitlines()
    events = []
    for line in out:
        if line.startswith("d:"):
            words = line.split()
            events.append((int(words[0][2:]), [float(w) for w in words[2:]]))
        elif line.startswith("post: lyr.distance : ") and line != "post: lyr.distance : by the lyr authors":
            events.append(("post", line[len("post: "):]))
    return events


def same(got, want):
    """Numbers equal, NaN matching NaN whatever its sign."""
    return len(got) == len(want) and all(g == w or (math.isnan(g) and math.isnan(w)) for g, w in zip(got, want))


def expect(condition, what):
    if not condition:
        failures.append(what)


NAN, INF = float("nan"), float("inf")

# Key 1 holds an infinite value where the input holds one too (a NaN distance),
# key 2 is infinitely far: the number wins, in every metric and at a high order.
for mode, order in [(0, None), (1, None), (2, None), (2, 1000)]:
    setting = f"d mode {mode}\n" + (f"d order {order}\n" if order else "")
    events = run(setting + "d:1 1 1e309 2\nd:1 2 5 5\nd 1e309 2\n")
    where = f"mode {mode} order {order}"
    computed = events[-3:]
    expect(len(computed) == 3 and computed[0] == (0, [2.0]) and computed[1] == (1, [5.0, 5.0])
           and computed[2][0] == 2 and same(computed[2][1], [NAN, INF]), f"{where}: NaN against infinity: {events}")

# References holding infinite elements are stored as given and come back as
# stored when closest (infinitely far here, the lower key winning the tie).
events = run("d:1 1 1e309 3\nd:1 2 -1e309 3\nd 0 3\nd:1 3 0 0\nd 1 1\n")
expect(events[:3] == [(0, [1.0]), (1, [INF, 3.0]), (2, [INF, INF])], f"infinite references, tie: {events}")
expect(events[3:5] == [(0, [3.0]), (1, [0.0, 0.0])] and events[5][0] == 2 and events[5][1][:2] == [INF, INF]
       and abs(events[5][1][2] - math.sqrt(2)) < 1e-6 and len(events) == 6, f"infinite references, farther: {events}")

# No distance is a number: one console line, then the distances alone, for
# every message that computes; a number again brings the key back.
events = run("d:1 1 1e309 2\nd:1 3 1e309 1e309\nd 1e309\nd bang\nd 2 2\n")
expect(events[0] == ("post", NO_KEY) and events[1][0] == 2 and same(events[1][1], [NAN, -1.0, NAN]),
       f"no number, first: {events}")
expect(events[2] == ("post", NO_KEY) and events[3][0] == 2 and same(events[3][1], [NAN, -1.0, NAN]),
       f"no number, bang: {events}")
expect(events[4:6] == [(0, [1.0]), (1, [INF, 2.0])] and events[6][0] == 2 and len(events) == 7
       and math.isinf(events[6][1][0]) and events[6][1][1] == -1.0 and math.isinf(events[6][1][2]),
       f"numbers again: {events}")

# "order" and "mode" past 32 bits are held at 2^31 - 1 before they are kept:
# at that order the distance is the largest difference, 6 and 1 here.
# Narrowed to 32 bits instead, 2^32 would be 0 (order 1, mode Manhattan) and
# 2^32 + 1 would be 1 (Euclidean), each with other distances.
for setting in ["d mode 2\nd order 4294967296", "d mode 2\nd order 4294967297", "d mode 2\nd order 5000000000",
                "d mode 4294967296", "d mode 4294967297", "d mode 5000000000"]:
    events = run(setting + "\nd:1 1 0 0 0\nd:1 2 5 5 5\nd 4 6 5\n")
    expect(events[-3:] == [(0, [2.0]), (1, [5.0, 5.0, 5.0]), (2, [6.0, 1.0])], f"{setting!r}: {events}")

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("ok")
