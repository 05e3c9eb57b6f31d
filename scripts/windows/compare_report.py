#!/usr/bin/env python3
"""Sums up the Linux/Windows comparison log written by wine_host.py.

A line counts as the same when it is identical; as a layout difference when it
is a --describe line (text or JSON) whose record size or field offset differs (a
C long is 32 bits on Windows, 64 on Linux); and as a rounding difference when its words differ
only in numbers that agree to single-precision rounding (4 units in the last
place of a float) of the larger of the two, or of the largest value on the line
(spectra: a bin near zero carries the rounding of the whole transform). Anything
else is a difference. Exits non-zero on a difference, a differing exit status,
or an empty log. wine_host.py applies the same rules to each run as it is made.
Usage: compare_report.py LOG
"""
import json
import math
import re
import sys

FLOAT_ULPS = 4 * 2.0 ** -23


def number(word):
    try:
        return float(word)
    except ValueError:
        return None


LAYOUT = re.compile(r'^(class "[^"]*" size |attribute "[^"]*" \S+ offset |  "size": |\s*"offset": )\d+')


def layout_only(a, b):
    return bool(LAYOUT.match(a)) and LAYOUT.sub(r"\1", a) == LAYOUT.sub(r"\1", b)


def within_rounding(a, b):
    wa, wb = a.split(), b.split()
    if len(wa) != len(wb):
        return False
    values = [abs(v) for v in map(number, wa + wb) if v is not None and math.isfinite(v)]
    line_scale = max(values, default=0.0)
    for x, y in zip(wa, wb):
        if x == y:
            continue
        fx, fy = number(x), number(y)
        if fx is None or fy is None or math.isnan(fx) or math.isnan(fy):
            return False
        if abs(fx - fy) > FLOAT_ULPS * max(abs(fx), abs(fy), line_scale):
            return False
    return True


def compare(e):
    """Classifies one logged run: (same, layout, rounding, problems, rounding_examples).
    A run whose Linux output is not deterministic counts as None."""
    if e["linux"] != e["wine"] and not e.get("deterministic", True):
        return None
    same = layout = rounding = 0
    problems, rounding_examples = [], []
    if e["linux_code"] != e["wine_code"]:
        problems.append(f'{e["test"]}: exit status {e["linux_code"]} on Linux, {e["wine_code"]} under Wine')
    if len(e["linux"]) != len(e["wine"]):
        problems.append(f'{e["test"]}: {len(e["linux"])} lines on Linux, {len(e["wine"])} under Wine')
        return same, layout, rounding, problems, rounding_examples
    for a, b in zip(e["linux"], e["wine"]):
        if a == b:
            same += 1
        elif layout_only(a, b):
            layout += 1
        elif within_rounding(a, b):
            rounding += 1
            rounding_examples.append(f'{e["test"]}:\n    linux {a[:160]}\n    wine  {b[:160]}')
        else:
            problems.append(f'{e["test"]}:\n    linux {a[:160]}\n    wine  {b[:160]}')
    return same, layout, rounding, problems, rounding_examples


def main():
    entries = [json.loads(line) for line in open(sys.argv[1], encoding="utf-8") if line.strip()]
    if not entries:
        sys.exit("no runs were logged")
    same = rounding = layout = 0
    skipped = 0
    problems, rounding_examples = [], []
    for e in entries:
        result = compare(e)
        if result is None:
            skipped += 1
            continue
        s, l, r, p, x = result
        same, layout, rounding = same + s, layout + l, rounding + r
        problems += p
        rounding_examples += x
    print(f"{len(entries)} runs, {skipped} not comparable (time-seeded); "
          f"{same} lines identical, {layout} differing in record layout only, {rounding} within single-precision "
          f"rounding, {len(problems)} differences")
    for text in rounding_examples[:20]:
        print("rounding " + text)
    for text in problems[:40]:
        print("DIFFERENCE " + text)
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
