"""lyr-host --describe CLASS --json: for every class of the build and the probe,
JSON alone on standard output, saying what the text description says (methods,
ports with their assist texts, attributes with every property, clip filter and
accessor kinds).

usage: describe_json_test.py LYR_HOST PROBE_MODULE_DIR CLASS_LIST"""
import json
import re
import subprocess
import sys

HOST, PROBES, CLASS_LIST = sys.argv[1:4]


def run(*args):
    done = subprocess.run([HOST, "--modules", PROBES, *args], capture_output=True, text=True, timeout=60)
    if done.returncode != 0:
        sys.exit("lyr-host %s failed:\n%s" % (" ".join(args), done.stderr))
    return done.stdout


def from_text(text):
    """The text description, read into the JSON's shape."""
    d = {"methods": [], "inlets": [], "outlets": [], "attributes": []}
    for line in text.splitlines():
        if line.startswith("class "):
            m = re.match(r'class "(.*)" size (\d+)( signal)? destructor (yes|none)$', line)
            d.update(name=m[1], size=int(m[2]), signal=bool(m[3]), destructor=m[4] == "yes")
        elif line.startswith("method "):
            m = re.match(r'method "(.*)" (\w+)$', line)
            d["methods"].append({"selector": m[1], "kind": m[2]})
        elif line.startswith(("inlet ", "outlet ")):
            if line.startswith("inlet "):  # "signal" or nothing before the assist text
                m = re.match(r'(inlet) (\d+) (signal )?(.*)$', line)
                kind = "signal" if m[3] else "message"
            else:
                m = re.match(r'(outlet) (\d+) (\S+) (.*)$', line)
                kind = m[3]
            assist = None if m[4] == "(no assist)" else "" if m[4] == "(no text)" else m[4][1:-1]
            d[m[1] + "s"].append({"index": int(m[2]), "kind": kind, "assist": assist})
        elif line.startswith("attribute "):
            m = re.match(r'attribute "(.*)" (\w+)(?:\[(\d+)\])? offset (-?\d+)$', line)
            d["attributes"].append({"name": m[1], "type": m[2], "size": int(m[3] or 0), "offset": int(m[4]),
                                    "properties": {}, "filters": [], "setter": "host", "getter": "host"})
        elif line.startswith("  clip"):
            words = line.split()[1:]
            bounds = dict(zip(words[::2], (float(w) for w in words[1::2])))
            d["attributes"][-1]["filters"].append({"filter": "clip", "min": bounds.get("min"), "max": bounds.get("max")})
        elif line.startswith(("  setter custom", "  getter custom")):
            d["attributes"][-1][line.split()[0]] = "custom"
        elif line.startswith("  "):
            m = re.match(r'  (\S+) (\S+) flags (-?\d+) "(.*)"$', line)
            d["attributes"][-1]["properties"][m[1]] = {"type": m[2], "flags": int(m[3]), "text": m[4]}
    return d


with open(CLASS_LIST) as f:
    classes = [line.strip() for line in f if line.strip()]
failures = []
for c in classes + ["lyr.probe~"]:
    described = json.loads(run("--describe", c, "--json"))  # fails on anything but JSON
    expected = from_text(run("--describe", c))
    for key, value in expected.items():
        if described.get(key) != value:
            failures.append("%s: %s is %r in JSON, %r in text" % (c, key, described.get(key), value))
    if not described.get("instance"):
        failures.append("%s: no instance made" % c)
probe = json.loads(run("--describe", "lyr.probe~", "--json"))
if not any(a["setter"] == "custom" for a in probe["attributes"]) or not any(a["filters"] for a in probe["attributes"]):
    failures.append("lyr.probe~: its custom setter or its clip filter is missing")
if failures:
    sys.exit("\n".join(failures))
print("%d classes described as JSON" % (len(classes) + 1))
