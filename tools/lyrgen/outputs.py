"""Writing generated files that are committed, or checking that they are current."""
import os
import sys

from .build import SOURCE


def write_or_check(outputs, check, command):
    """Writes each path's text, or with `check` lists the paths whose file differs.
    `command` is what writes them, for the message. Returns the exit status: 1 when a
    checked file is stale or missing."""
    stale = []
    for path, text in outputs.items():
        if check:
            try:
                with open(path, encoding="utf-8") as f:
                    if f.read() != text:
                        stale.append(path)
            except FileNotFoundError:
                stale.append(path)
        else:
            os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
    for path in stale:
        state = "is not" if os.path.exists(path) else "is missing: it is"
        print(f"{os.path.relpath(path, SOURCE)} {state} what the generator makes; run {command}", file=sys.stderr)
    return 1 if stale else 0
