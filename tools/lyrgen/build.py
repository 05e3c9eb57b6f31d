"""A build folder as the generators and the package's tests read it: its classes
(classes.txt), each class's object folder (objects.json), and its runner's
description of each class (`lyr-host --describe CLASS --json`)."""
import json
import os
import subprocess

# The source tree: this package is its tools/lyrgen.
SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


class Build:
    """The build in `folder`; its runner is `host` (default: the build's
    host/lyr-host; a Windows build's tests give their Wine runner)."""

    def __init__(self, folder, host=None):
        self.folder = os.path.abspath(folder)
        self.host = host or os.path.join(self.folder, "host", "lyr-host")
        with open(os.path.join(self.folder, "classes.txt"), encoding="utf-8") as f:
            self.classes = f.read().split()
        with open(os.path.join(self.folder, "objects.json"), encoding="utf-8") as f:
            self.objects = {o["class"]: o for o in json.load(f)}
        self._described = {}

    def folder_of(self, cls):
        """The source folder of the object that makes `cls`."""
        return self.objects[cls]["folder"]

    def describe(self, cls):
        """The class set-up as the runner sees it: the JSON of `--describe CLASS --json`."""
        if cls not in self._described:
            out = subprocess.run([self.host, "--describe", cls, "--json"], capture_output=True, text=True,
                                 check=True).stdout
            self._described[cls] = json.loads(out)
        return self._described[cls]

    def shapes(self):
        """Each class's box as a patcher shows it: the inlet count and each outlet's type."""
        shapes = {}
        for cls in self.classes:
            d = self.describe(cls)
            shapes[cls] = (len(d["inlets"]), [o["kind"] for o in d["outlets"]])
        return shapes

    def user_messages(self, cls):
        """The selectors a user can send the class (not the host's private ones) and its
        attribute names."""
        d = self.describe(cls)
        return [m["selector"] for m in d["methods"] if m["kind"] != "private"], [a["name"] for a in d["attributes"]]
