"""The help patchers, help/<class>.maxhelp, made the way Max's own are: each class's
tabs come from its object's layout, objects/<name>/help.py, whose tabs(cls, p) lays
them out with the box builder (patcher.Layout); a tab "p basic" (basic_tab) comes
first and an empty "p ?" (q_tab) last, which Max fills from the reference page."""
import json
import os
import runpy

from .box_text import box_width
from .build import SOURCE
from .patcher import FONT_SIZE, Layout, Tab


def help_patcher(tabs):
    """Each tab in its own "p NAME" subpatcher shown as a tab, as Max's own help files
    have them: "basic" first (basic_tab), the others, and last "?" (q_tab), left empty
    for Max to fill from the reference page."""
    top = Tab("top")
    height = max([480] + [b["box"]["patching_rect"][1] + b["box"]["patching_rect"][3] + 20
                          for tab in tabs for b in tab.boxes])
    names = {"basic": "basic_tab", "?": "q_tab"}
    for i, tab in enumerate(tabs + [Tab("?")]):
        text = f"p {tab.name}"
        box = {"maxclass": "newobj", "text": text, "numinlets": 0, "numoutlets": 0,
               "patching_rect": [20 + 110 * i, 20, box_width(text, FONT_SIZE), 22], "showontab": 1,
               "patcher": tab.patcher([0, 26, 620, height], showontab=1)}
        if tab.name in names:
            box["varname"] = names[tab.name]
        top._add(box)
    return {"patcher": top.patcher([100, 100, 620, height + 40], showrootpatcherontab=0, showontab=0)}


def layout(build, cls):
    """The tabs() of the class's help layout, objects/<name>/help.py."""
    path = os.path.join(build.folder_of(cls), "help.py")
    if not os.path.isfile(path):
        raise SystemExit(f"{cls}: no help layout ({os.path.relpath(path, SOURCE)}); "
                         f"copy another object's and lay out this class's messages")
    return runpy.run_path(path, run_name=f"lyr_help_{build.objects[cls]['stem']}")["tabs"]


def outputs(build):
    """help/<class>.maxhelp of every class of the build, as text."""
    p = Layout(build.shapes())
    return {os.path.join(SOURCE, "help", f"{cls}.maxhelp"):
            json.dumps(help_patcher(layout(build, cls)(cls, p)), indent="\t") + "\n" for cls in build.classes}
