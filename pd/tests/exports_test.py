"""Every Pd external exports its set-up function and nothing else, under the name
Pd looks up: setup_ and the class name with each "." as 0x2e and a final "~" as
_tilde. Nothing of the host API's (class_new, gensym, post, ...) may leave it, and
none of it may be left undefined (a binding calling an operation the adapter does not
define, or defines with other arguments, would only fail when Pd loads it)."""
import glob
import os
import subprocess
import sys

CLASSES = open(os.path.join(os.path.dirname(os.path.abspath(sys.argv[1])), "classes.txt")).read().split()


def setup_name(class_name):
    name = class_name[:-1] + "_tilde" if class_name.endswith("~") else class_name
    return "setup_" + name.replace(".", "0x2e")


folder = sys.argv[1]
found = {os.path.basename(f)[:-len(".pd_linux")] for f in glob.glob(os.path.join(folder, "*.pd_linux"))}
bad = ["missing: %s.pd_linux" % c for c in CLASSES if c not in found]
for c in sorted(found):
    path = os.path.join(folder, c + ".pd_linux")
    out = subprocess.run(["nm", "-D", "--defined-only", path], capture_output=True, text=True, check=True).stdout
    names = {line.split()[-1] for line in out.splitlines() if line.strip()}
    if names != {setup_name(c)}:
        bad.append("%s exports %s, not only %s" % (path, sorted(names), setup_name(c)))
    out = subprocess.run(["nm", "-D", "--undefined-only", path], capture_output=True, text=True, check=True).stdout
    missing = [line.split()[-1] for line in out.splitlines() if "_ZN7hostapi" in line]
    if missing:
        bad.append("%s leaves host-API operations undefined: %s" % (path, missing))
if bad:
    sys.exit("\n".join(bad))
print("%d externals export only their set-up function" % len(found))
