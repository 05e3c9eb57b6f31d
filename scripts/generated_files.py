"""Writing generated files that are committed, or checking that they are current."""
import os
import sys


def write_or_check(outputs, check, generator):
    """Writes each path's text, or with `check` lists the paths whose file differs.
    Returns the exit status: 1 when a checked file is stale or missing."""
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
        print(f"{path} is not what {generator} makes; run it again", file=sys.stderr)
    return 1 if stale else 0


def build_classes(host=None):
    """The classes the build makes, from the class list it writes: LYR_CLASS_LIST (the
    tests name it), else the list of the build whose runner is `host` (build/host/lyr-host
    beside build/classes.txt), else the default tree's build/classes.txt."""
    if os.environ.get("LYR_CLASS_LIST"):
        path = os.environ["LYR_CLASS_LIST"]
    elif host:
        path = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(host))), "classes.txt")
    else:
        path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "build", "classes.txt")
    with open(path, encoding="utf-8") as f:
        return f.read().split()
