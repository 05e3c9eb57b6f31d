"""The reference pages are well-formed XML whose inlets, outlets, messages and
attributes are those `lyr-host --describe --json` reports, with no empty digest or
description; each outlet's text names the messages that outlet sends in the help
patcher; the quick-lookup entries have keywords and "see also"; and the files are what
their generator makes from the classes now.

    refpage_test.py LYR_HOST BUILD_DIR       (lyrgen on the module path: PYTHONPATH=tools)
"""
import json
import os
import re
import subprocess
import sys
import xml.etree.ElementTree as ET

from lyrgen.build import SOURCE, Build
from lyrgen.checks import named

HOST, BUILD = sys.argv[1], sys.argv[2]
DOCS, HELP = os.path.join(SOURCE, "docs"), os.path.join(SOURCE, "help")
build = Build(BUILD, HOST)
CLASSES = build.classes
failures = []


def fail(cls, what):
    failures.append(f"{cls}: {what}")


def setup(cls):
    """What a user of the class can reach, from --describe --json."""
    d = build.describe(cls)
    methods, _ = build.user_messages(cls)
    inlets = [(str(i["index"]), i["kind"] == "signal", i["assist"] or "") for i in d["inlets"]]
    outlets = [(str(o["index"]), o["kind"], o["assist"] or "") for o in d["outlets"]]
    attributes = {a["name"]: {k: v["text"] for k, v in a["properties"].items()} for a in d["attributes"]}
    return d["signal"], methods, inlets, outlets, attributes


digests = {}
for cls in CLASSES:
    path = os.path.join(DOCS, "refpages", "lyr", f"{cls}.maxref.xml")
    try:
        root = ET.parse(path).getroot()
    except (OSError, ET.ParseError) as e:
        fail(cls, f"no well-formed reference page: {e}")
        continue
    signal, methods, inlets, outlets, attributes = setup(cls)
    if root.tag != "c74object" or root.get("name") != cls:
        fail(cls, f"root <{root.tag} name={root.get('name')}>")
    for tag in ("digest", "description", "inletlist", "outletlist", "objarglist", "methodlist", "attributelist",
                "seealsolist"):
        if root.find(tag) is None:
            fail(cls, f"no <{tag}>")
    digests[cls] = root.findtext("digest")
    # Every documented element (attributes: the class's, not their properties) has text.
    for e in root.iter():
        if e.tag in ("c74object", "inlet", "outlet", "objarg", "method") or \
                (e.tag == "attribute" and e.find("attributelist") is not None):
            for tag in ("digest", "description"):
                if not (e.findtext(tag) or "").strip():
                    fail(cls, f"<{e.tag} {e.get('name') or e.get('id') or ''}>: no {tag}")

    # What each outlet sends, with every message box of the help patcher clicked: an
    # outlet's type or its text names each kind of message.
    sent = {}
    with open(os.path.join(HELP, f"{cls}.maxhelp"), encoding="utf-8") as f:
        instances = {n for n, b in named(json.load(f)["patcher"]) if b.get("text", "").split()[:1] == [cls]}
    run = subprocess.run([HOST, "--open", os.path.join(HELP, f"{cls}.maxhelp")], capture_output=True, text=True)
    for line in run.stdout.splitlines():
        name, _, rest = line.partition(":")
        if name in instances and rest.split()[:1] and rest.split()[0].isdigit():
            sent.setdefault(rest.split()[0], set()).add(rest.split()[1])
    for o in root.iter("outlet"):
        text = f"{o.findtext('digest')} {o.findtext('description')}"
        for selector in sorted(sent.get(o.get("id"), set())):
            if selector != o.get("type") and not re.search(rf"\b{selector}\b", text):
                fail(cls, f"outlet {o.get('id')} (type {o.get('type')}) sends {selector}; its text does not say so")

    got = [(i.get("id"), i.get("type"), i.findtext("digest")) for i in root.iter("inlet")]
    want = [(n, "signal" if s else "INANYTHING", t.strip()) for n, s, t in inlets]
    if got != want:
        fail(cls, f"inlets {got} != {want}")
    got = [(o.get("id"), o.get("type"), o.findtext("digest")) for o in root.iter("outlet")]
    want = [(n, kind, t.strip()) for n, kind, t in outlets]
    if got != want:
        fail(cls, f"outlets {got} != {want}")

    got = [m.get("name") for m in root.find("methodlist").findall("method")]
    want = methods + (["signal"] if signal else [])
    if got != want:
        fail(cls, f"methods {got} != {want}")
    for m in root.find("methodlist").findall("method"):
        if not m.findtext("digest"):
            fail(cls, f"method {m.get('name')} has no digest")

    pages = {a.get("name"): a for a in root.find("attributelist").findall("attribute")}
    if list(pages) != list(attributes):
        fail(cls, f"attributes {list(pages)} != {list(attributes)}")
    for name, props in attributes.items():
        page = pages.get(name)
        if page is None:
            continue
        if not page.findtext("digest"):
            fail(cls, f"attribute {name} has no digest")
        inner = {a.get("name"): a for a in page.find("attributelist").findall("attribute")}
        for prop in ("label", "style", "default", "save", "order"):
            if (inner[prop].get("value") if prop in inner else None) != props.get(prop):
                fail(cls, f"attribute {name}: {prop} {inner[prop].get('value') if prop in inner else None!r} != {props.get(prop)!r}")
        enums = [e.get("name") for e in page.iter("enum")]
        want = [w for w in re.split(r'[\s"]+', props.get("enumvals", "")) if w]
        if enums != want:
            fail(cls, f"attribute {name}: enumerated values {enums} != {want}")
    for s in root.iter("seealso"):
        if s.get("name") not in CLASSES:
            fail(cls, f"see also {s.get('name')}: not a class of the package")

# The quick-lookup list names every class with its page's digest.
with open(os.path.join(DOCS, "interfaces", "lyr-obj-qlookup.json"), encoding="utf-8") as f:
    lookup = json.load(f)
if {k: v["digest"] for k, v in lookup.items()} != digests:
    failures.append(f"quick lookup {lookup} does not match the pages' digests")
for cls, entry in lookup.items():
    if not entry.get("keywords") or not entry.get("seealso"):
        failures.append(f"quick lookup {cls}: no keywords or see also")
    if not set(entry.get("seealso", [])) <= set(CLASSES) - {cls}:
        failures.append(f"quick lookup {cls}: see also {entry.get('seealso')}: not other classes of the package")

p = subprocess.run([sys.executable, "-m", "lyrgen", "--check", "--host", HOST, BUILD, "refpages"],
                   capture_output=True, text=True)
if p.returncode != 0:
    failures.append(p.stderr.strip())

if failures:
    print("\n".join(failures))
    sys.exit(1)
