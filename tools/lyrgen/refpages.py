"""The reference pages and the quick-lookup list of the Max package, made from the
class set-up as the host sees it (`lyr-host --describe CLASS --json`) and one prose
file per class (docs/text/CLASS.txt): docs/refpages/lyr/CLASS.maxref.xml and
docs/interfaces/lyr-obj-qlookup.json.

A prose file is a list of entries, each a line "KEY: TEXT" with continuation lines
indented:

    digest: one line for the object list
    description: paragraph
    inlet N: about inlet N (its digest is the assist text)
    outlet N: about outlet N: what it sends, as what message
    argument NAME TYPE optional|required: a creation argument
    method NAME: every message the class binds (besides the host's private ones),
                 and "signal" for a signal class
    attribute NAME: every attribute
    keywords: WORD WORD ...  (for the quick-lookup list)
    seealso: CLASS CLASS ...

Every entry is required. For arguments, methods and attributes the first sentence
is the digest and the whole text the description; no element of a page is empty.

A method or attribute the class has without prose, or prose for one it does not
have, is an error: the pages never disagree with the code. Max shows a page in the
"?" tab of the object's help patcher; the overview (examples.py) takes its digests
from the same prose.
"""
import json
import os
import re
from xml.sax.saxutils import escape, quoteattr

from .build import SOURCE

DOCS = os.path.join(SOURCE, "docs")


def setup(build, cls):
    """The class set-up the pages show: methods, inlets, outlets, attributes with their
    properties."""
    c = build.describe(cls)

    def clip(a):
        for f in a["filters"]:
            if f["filter"] == "clip":
                return tuple(None if v is None else "%g" % v for v in (f.get("min"), f.get("max")))
        return None

    return {
        "signal": c["signal"],
        "methods": [(m["selector"], m["kind"]) for m in c["methods"]],
        "inlets": [{"signal": i["kind"] == "signal", "assist": i["assist"] or ""} for i in c["inlets"]],
        "outlets": [{"type": o["kind"], "assist": o["assist"] or ""} for o in c["outlets"]],
        "attributes": [{"name": a["name"], "type": a["type"], "size": a["size"] or 1,
                        "properties": {k: v["text"] for k, v in a["properties"].items()}, "clip": clip(a)}
                       for a in c["attributes"]],
    }


def enum_names(text):
    """The enumerated names of an "enumvals" text: words, double quotes only separate."""
    return [w for w in re.split(r'[\s"]+', text) if w]


def read_prose(path):
    entries = {}
    key = None
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            if not line.strip():
                continue
            if line[0] in " \t":
                if key is None:
                    raise SystemExit(f"{path}:{number}: continuation without an entry")
                entries[key] += " " + line.strip()
                continue
            if ":" not in line:
                raise SystemExit(f"{path}:{number}: expected KEY: TEXT")
            key, text = line.split(":", 1)
            key = " ".join(key.split())
            if key in entries:
                raise SystemExit(f"{path}:{number}: \"{key}\" given twice")
            entries[key] = text.strip()
    return entries


ATTR_TYPES = {"long": "int", "float32": "float32"}


def first_sentence(text):
    """The digest of an entry: its text up to the first full stop that ends a sentence."""
    return re.split(r"(?<=[a-z0-9)\]])\.(?:\s|$)", text, maxsplit=1)[0].strip()


ARG_TYPES = {"int": "int", "float": "float", "any": "list", "none": None}


def element(tag, attrs=None, children=None, indent=1, text=None):
    pad = "\t" * indent
    a = "".join(f" {k}={quoteattr(str(v))}" for k, v in (attrs or {}).items())
    if text is not None:
        return f"{pad}<{tag}{a}>{escape(text)}</{tag}>\n"
    if not children:
        return f"{pad}<{tag}{a} />\n"
    return f"{pad}<{tag}{a}>\n" + "".join(children) + f"{pad}</{tag}>\n"


def refpage(cls, d, prose, path):
    def take(key, required=True):
        if key not in prose:
            if required:
                raise SystemExit(f"{path}: no \"{key}\"")
            return ""
        return prose.pop(key)

    digest, description = take("digest"), take("description")
    inlets = [element("inlet", {"id": i, "type": "signal" if inlet["signal"] else "INANYTHING"},
                      [element("digest", text=inlet["assist"].strip(), indent=3),
                       element("description", text=take(f"inlet {i}"), indent=3)], 2)
              for i, inlet in enumerate(d["inlets"])]
    outlets = [element("outlet", {"id": i, "type": outlet["type"]},
                       [element("digest", text=outlet["assist"].strip(), indent=3),
                        element("description", text=take(f"outlet {i}"), indent=3)], 2)
               for i, outlet in enumerate(d["outlets"])]
    args = []
    for key in [k for k in prose if k.startswith("argument ")]:
        words = key.split()
        if len(words) != 4 or words[3] not in ("optional", "required"):
            raise SystemExit(f"{path}: \"{key}\": expected argument NAME TYPE optional|required")
        text = take(key)
        args.append(element("objarg", {"name": words[1], "optional": int(words[3] == "optional"), "type": words[2]},
                            [element("digest", text=first_sentence(text), indent=3),
                             element("description", text=text, indent=3)], 2))
    methods = [(name, kind) for name, kind in d["methods"] if kind != "private"]
    if d["signal"]:
        methods.append(("signal", "signal"))
    method_elements = []
    for name, kind in methods:
        arg_type = "signal" if kind == "signal" else ARG_TYPES[kind]
        arglist = [element("arglist", None, [element("arg", {"name": "input", "optional": int(kind == "any"),
                                                             "type": arg_type}, indent=4)], 3)] if arg_type else []
        text = take(f"method {name}")
        method_elements.append(element("method", {"name": name}, arglist + [
            element("digest", text=first_sentence(text), indent=3),
            element("description", text=text, indent=3)], 2))
    attributes = []
    for a in d["attributes"]:
        props = a["properties"]
        kind = ATTR_TYPES.get(a["type"], a["type"])
        inner = []
        for prop, ptype in (("label", "symbol"), ("style", "symbol"), ("order", "int"), ("default", kind),
                            ("save", "int")):
            if prop in props:
                inner.append(element("attribute", {"name": prop, "get": 1, "set": 1, "type": ptype, "size": 1,
                                                   "value": props[prop]}, indent=4))
        if "enumvals" in props:
            names = enum_names(props["enumvals"])
            inner.append(element("attribute", {"name": "enumvals", "get": 1, "set": 1, "type": "atom",
                                               "size": len(names)},
                                 [element("enumlist", None,
                                          [element("enum", {"name": n, "index": i}, indent=6)
                                           for i, n in enumerate(names)], 5)], 4))
        if a["clip"]:
            for bound, value in zip(("min", "max"), a["clip"]):
                if value is not None:
                    inner.append(element("attribute", {"name": bound, "get": 1, "set": 1, "type": kind,
                                                       "size": 1, "value": value}, indent=4))
        text = take(f"attribute {a['name']}")
        attributes.append(element("attribute", {"name": a["name"], "get": 1, "set": 1, "type": kind,
                                                "size": a["size"]},
                                  [element("digest", text=first_sentence(text), indent=3),
                                   element("description", text=text, indent=3),
                                   element("attributelist", None, inner, 3)], 2))
    see_also, keywords = take("seealso").split(), take("keywords").split()
    seealso = [element("seealso", {"name": n}, indent=2) for n in see_also]
    if prose:
        raise SystemExit(f"{path}: entries for nothing {cls} has: {', '.join(prose)}")

    body = [element("digest", text=digest), element("description", text=description),
            element("metadatalist", None, [element("metadata", {"name": "author"}, indent=2, text="lyr"),
                                           element("metadata", {"name": "tag"}, indent=2, text="lyr")]
                    + [element("metadata", {"name": "tag"}, indent=2, text=k) for k in keywords]),
            element("inletlist", None, inlets), element("outletlist", None, outlets),
            element("objarglist", None, args), element("methodlist", None, method_elements),
            element("attributelist", None, attributes), element("seealsolist", None, seealso)]
    return ('<?xml version="1.0" encoding="utf-8" standalone="yes"?>\n'
            '<?xml-stylesheet href="./_c74_ref.xsl" type="text/xsl"?>\n\n'
            + element("c74object", {"name": cls, "module": "lyr", "category": "lyr"}, body, 0)), \
        {"digest": digest, "module": "lyr", "category": ["lyr"], "keywords": keywords, "seealso": see_also}


def outputs(build):
    """Every class's reference page and the quick-lookup list, as text. A class without
    its prose file stops here, naming the file."""
    files, lookup = {}, {}
    for cls in build.classes:
        path = prose_path(cls)
        if not os.path.isfile(path):
            raise SystemExit(f"{cls}: no documentation text ({os.path.relpath(path, SOURCE)}); "
                             f"copy another class's and describe this one")
        page, lookup[cls] = refpage(cls, setup(build, cls), read_prose(path), path)
        files[os.path.join(DOCS, "refpages", "lyr", f"{cls}.maxref.xml")] = page
    files[os.path.join(DOCS, "interfaces", "lyr-obj-qlookup.json")] = json.dumps(lookup, indent="\t") + "\n"
    return files


def prose_path(cls):
    """The prose file of a class, docs/text/CLASS.txt."""
    return os.path.join(DOCS, "text", f"{cls}.txt")
