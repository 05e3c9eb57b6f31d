"""Opening patcher files in lyr-host: what gets created, wired and clicked, and what is refused."""
import json
import os
import subprocess
import sys
import tempfile

HOST, MODULES = sys.argv[1], sys.argv[2]
BANNER = ["post: lyr.probe~ : by the lyr authors", "post: lyr : analysis and data objects"]
failures = []
tmp = tempfile.mkdtemp()


def check(name, got, want):
    if got != want:
        failures.append(f"{name}:\n  got  {got!r}\n  want {want!r}")


def obj(id, text, x=20, **extra):
    return {"box": {"id": id, "maxclass": "newobj", "text": text, "patching_rect": [x, 100, 80, 22], **extra}}


def msg(id, text, x=20):
    return {"box": {"id": id, "maxclass": "message", "text": text, "patching_rect": [x, 50, 50, 22]}}


def box(id, maxclass, **extra):
    return {"box": {"id": id, "maxclass": maxclass, "patching_rect": [0, 0, 50, 22], **extra}}


def line(src, outlet, dst, inlet):
    return {"patchline": {"source": [src, outlet], "destination": [dst, inlet]}}


def write(name, content):
    path = os.path.join(tmp, name)
    with open(path, "w") as f:
        f.write(content if isinstance(content, str) else json.dumps(content))
    return path


def patcher(boxes, lines=()):
    return {"patcher": {"boxes": list(boxes), "lines": list(lines)}}


def run(script):
    p = subprocess.run([HOST, "--modules", MODULES], input=script, capture_output=True, text=True, timeout=60)
    return p.returncode, p.stdout.splitlines(), p.stderr


def open_and_click(content, *clicks):
    path = write("p.maxpat", content)
    return run(f"open {path}\n" + "".join(f"click {c}\n" for c in clicks))


# Message boxes: numbers, lists, selectors, commas (messages in sequence), escaped
# commas, fan-out to the rightmost destination first; instance-to-instance lines.
two = patcher([msg("m1", "3"), msg("m2", "1, 1 2, bang, list a \\, b"), msg("m3", "7"),
               obj("left", "lyr.probe~", x=10), obj("right", "lyr.probe~", x=300)],
              [line("m1", 0, "left", 0), line("m2", 0, "left", 0), line("m3", 0, "left", 1),
               line("m3", 0, "right", 1), line("left", 3, "right", 0)])
code, out, err = open_and_click(two, "m1", "m2", "m3")
check("messages", (code, out), (0, BANNER + [
    "left:3 int 0 3", "right:3 int 0 0",
    "left:3 int 0 1", "right:3 int 0 0",
    "left:3 list 1 2", "right:3 list 1 2",
    "left:3 bang", "right:3 bang",
    "left:3 list a , b", "right:3 list a , b",
    "right:3 int 1 7", "left:3 int 1 7", "right:3 int 0 1",
]))

# Subpatchers: walked into, their boxes named SUB/ID; ids may repeat across patchers.
tabs = patcher([obj("obj-1", "p basic", patcher=patcher([msg("obj-1", "5"), obj("obj-2", "lyr.probe~")],
                                                        [line("obj-1", 0, "obj-2", 0)])["patcher"]),
                obj("obj-2", "p more", patcher=patcher([msg("obj-1", "6"), obj("obj-2", "lyr.probe~")],
                                                       [line("obj-1", 0, "obj-2", 0)])["patcher"])])
code, out, err = open_and_click(tabs, "obj-1/obj-1", "obj-2/obj-1")
check("subpatchers", (code, out), (0, BANNER + ["obj-1/obj-2:3 int 0 5", "obj-2/obj-2:3 int 0 6"]))
code, out, err = run(f"open {write('tabs.maxpat', tabs)}\nobj-2/obj-2 state\n")
check("instances addressable by id", (code, out[-1:]), (0, ["obj-2/obj-2:3 state 1 0.5 0 0 0"]))

# Creation arguments and attribute arguments reach the instance.
code, out, err = run(f"open {write('args.maxpat', patcher([obj('a', 'lyr.probe~ @gain 4 @range 3 1')]))}\na state\n")
check("attribute arguments", (code, out[-1:]), (0, ["a:3 state 4 0.5 1 3 1"]))

# The host's signal sources feed a signal object's first inlet as the embedded host's
# own sources: sig~ a constant, cycle~ a sine (from phase 0), noise~ noise.
sources = patcher([obj("dc", "sig~ 0.5"), obj("sine", "cycle~ 1378.125"), obj("a", "lyr.probe~ @gain 2"),
                   obj("b", "lyr.probe~")], [line("dc", 0, "a", 0), line("sine", 0, "b", 0)])
rec_a, rec_b = os.path.join(tmp, "a.txt"), os.path.join(tmp, "b.txt")
code, out, err = run(f"open {write('sources.maxpat', sources)}\nrecord a:0 {rec_a}\nrecord b:0 {rec_b}\n"
                     "dsp on\nrun 64smp\n")
with open(rec_a) as f:
    a = [float(v) for v in f.read().split()]
with open(rec_b) as f:
    b = [round(float(v), 6) for v in f.read().split()]
check("signal sources", (code, a, b[:5]), (0, [1.0] * 64, [0.0, 0.19509, 0.382683, 0.55557, 0.707107]))
into_control = patcher([obj("s", "cycle~ 440"), obj("a", "lyr.probe~")], [line("s", 0, "a", 1)])
p = subprocess.run([HOST, "--modules", MODULES, "--open", write("ctl.maxpat", into_control)], capture_output=True,
                   text=True)
check("signal into a control inlet", (p.returncode, p.stdout.splitlines()[2:]),
      (1, ["post: open: line s:0 -> a:1: a signal into a control inlet"]))

# What --open counts: the host's own objects and UI boxes are skipped quietly; every
# problem is one console line, and any console line after the banners fails the check.
quiet = patcher([obj("a", "lyr.probe~"), obj("p", "print"), box("c", "comment", text="hello"),
                 box("n", "flonum"), box("u", "multislider"), msg("m", "bang")],
                [line("a", 3, "p", 0), line("n", 0, "a", 0), line("m", 0, "a", 0)])
p = subprocess.run([HOST, "--modules", MODULES, "--open", write("quiet.maxpat", quiet)], capture_output=True, text=True)
check("--open clean", (p.returncode, p.stdout.splitlines(), p.stderr.split(": ", 1)[1]),
      (0, BANNER + ["a:3 bang"], "1 objects, 1 message boxes clicked, 1 lines, 0 subpatchers, 6 skipped; 0 console lines\n"))

problems = [
    ("unknown class", [obj("a", "lyr.nothing"), obj("b", "zap~ 3")], [],
     ['post: open: a: no class "lyr.nothing"', 'post: open: b: no class "zap~"']),
    ("line to a missing inlet", [obj("a", "lyr.probe~"), msg("m", "1")], [line("m", 0, "a", 2)],
     ["post: open: line m:0 -> a:2: a has no inlet 2"]),
    ("line from a missing outlet", [obj("a", "lyr.probe~"), obj("b", "lyr.probe~")], [line("a", 4, "b", 0)],
     ["post: open: line a:4 -> b:0: a has no outlet 4"]),
    ("stale inlet count", [obj("a", "lyr.probe~", numinlets=1, numoutlets=4)], [],
     ["post: open: a: the box declares 1 inlets and 4 outlets; lyr.probe~ has 2 and 4"]),
    ("unknown message", [obj("a", "lyr.probe~"), msg("m", "colour 3")], [line("m", 0, "a", 0)],
     ['post: lyr.probe~: doesn\'t understand "colour"']),
    ("dollar argument", [obj("a", "lyr.probe~"), msg("m", "$1 2")], [line("m", 0, "a", 0)],
     ['post: open: m: "$1" has no value when the box is clicked']),
    ("semicolon", [obj("a", "lyr.probe~"), msg("m", "1; dsp start")], [line("m", 0, "a", 0)],
     ['post: open: m: messages to named receivers (";") are not sent here']),
]
for name, boxes, lines, want in problems:
    path = write("bad.maxpat", patcher(boxes, lines))
    p = subprocess.run([HOST, "--modules", MODULES, "--open", path], capture_output=True, text=True)
    check(name, (p.returncode, [l for l in p.stdout.splitlines() if l not in BANNER]), (1, want))

# Files that are not patchers: a clear error, exit 1, nothing created.
deep = {"boxes": []}
nested = {"patcher": deep}
for _ in range(40):
    inner = {"boxes": []}
    deep["boxes"].append(obj("s", "p x", patcher=inner))
    deep = inner
malformed = [
    ("not JSON", '{"patcher": {"boxes": [', "malformed JSON"),
    ("no patcher", {"boxes": []}, 'no "patcher"'),
    ("box without id", patcher([box("", "newobj", text="lyr.probe~")]), 'no "id"'),
    ("boxes not a list", {"patcher": {"boxes": {}}}, '"boxes" is not a list'),
    ("line to an absent box", patcher([obj("a", "lyr.probe~")], [line("a", 0, "zz", 0)]), 'no box "zz"'),
    ("same id twice", patcher([obj("a", "lyr.probe~"), msg("a", "1")]), "used twice"),
    ("id that cannot name an object", patcher([obj("a/b", "lyr.probe~")]), 'cannot name an object'),
    ("negative port", patcher([obj("a", "lyr.probe~")], [line("a", -1, "a", 0)]), "bad port number"),
    ("subpatcher without patcher", patcher([obj("s", "p tab")]), "holds no patcher"),
    ("nested too deep", nested, "nested too deep"),
    ("deeply nested JSON", '{"patcher":' + "[" * 100000 + "]" * 100000 + "}", '"patcher" is not an object'),
]
for name, content, reason in malformed:
    code, out, err = run(f"open {write('bad.maxpat', content)}\n")
    check(name, (code, out, reason in err), (1, [], True))
code, out, err = run(f"open {write('twice.maxpat', two)}\nopen {write('twice.maxpat', two)}\n")
check("the same ids twice in a session", (code, 'the name "m1" is taken' in err, out), (1, True, BANNER))
code, out, err = run(f"open {write('missing.maxpat', two)}\nclick nowhere\n")
check("click without a message box", (code, 'no message box "nowhere"' in err), (1, True))

if failures:
    print("\n".join(failures))
    sys.exit(1)
