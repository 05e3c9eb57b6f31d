"""Every class of the build has its help patcher, its reference page and its Pd
help patch: a class added to LYR_OBJECTS without them fails here.

usage: class_coverage_test.py CLASS_LIST SOURCE_DIR"""
import os
import sys

CLASS_LIST, SOURCE = sys.argv[1:3]
with open(CLASS_LIST) as f:
    classes = [line.strip() for line in f if line.strip()]
if not classes:
    sys.exit("no classes in " + CLASS_LIST)
missing = []
for c in classes:
    for what, path in (("help patcher", os.path.join("help", c + ".maxhelp")),
                       ("reference page", os.path.join("docs", "refpages", "lyr", c + ".maxref.xml")),
                       ("Pd help patch", os.path.join("pd", "help", c + "-help.pd"))):
        if not os.path.isfile(os.path.join(SOURCE, path)):
            missing.append("%s: no %s (%s)" % (c, what, path))
if missing:
    sys.exit("\n".join(missing))
print("%d classes, each with its help patcher, reference page and Pd help patch" % len(classes))
