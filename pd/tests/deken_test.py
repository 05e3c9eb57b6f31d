"""The deken packages that scripts/package-pd.sh made, in FOLDER:

- exactly lyr[vX.Y.Z](Linux-amd64-32).dek, lyr[vX.Y.Z](Linux-arm64-32).dek and
  lyr[vX.Y.Z](Sources).dek, one version, each with a .sha256 that holds its hash as deken
  writes it (the 64 hex digits alone, no file name, no newline), and
  each binary one with its objects file .dek.txt (every external, a tab, a description);
- a binary archive holds the lyr/ folder only: every external built for the archive's
  processor, its help patch, the overview and meta patches, LICENSE and README.md;
- the sources archive holds the project's sources in lyr/ and no binaries;
- a binary archive unpacked into ~/.local/lib/pd/extra of a temporary home, as deken
  does, loads in that architecture's Pd (LYR_PD_amd64, LYR_PD_arm64): every object
  creates with [declare -path lyr] and by its prefixed name.

usage: deken_test.py FOLDER"""
import hashlib
import os
import re
import shlex
import sys
import tempfile
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import install_test  # noqa: E402

FOLDER = os.path.abspath(sys.argv[1])
MACHINE = {"amd64": 62, "arm64": 183}  # ELF e_machine of each deken processor name
NAME = re.compile(r"^lyr\[v(\d+\.\d+\.\d+)\]\((Linux-(amd64|arm64)-32|Sources)\)\.dek$")
failures = install_test.failures


def fail(text):
    failures.append(text)


def check_hash(path):
    try:
        text = open(path + ".sha256", "rb").read()
    except OSError:
        return fail("%s has no .sha256" % os.path.basename(path))
    digest = hashlib.sha256(open(path, "rb").read()).hexdigest()
    if text != digest.encode():
        fail("%s.sha256 holds %r, not the bare digest %s" % (os.path.basename(path), text[:100], digest))


def check_binary(path, arch, archive):
    names = archive.namelist()
    outside = [n for n in names if not n.startswith("lyr/")]
    if outside:
        fail("%s: entries outside lyr/: %s" % (os.path.basename(path), outside[:5]))
    externals = sorted(n[4:-len(".pd_linux")] for n in names if n.endswith(".pd_linux"))
    expected = {"lyr/lyr-meta.pd", "lyr/lyr-help.pd", "lyr/LICENSE", "lyr/README.md"}
    expected |= {"lyr/%s%s" % (c, s) for c in install_test.CLASSES for s in (".pd_linux", "-help.pd")}
    if expected - set(names):
        fail("%s lacks %s" % (os.path.basename(path), sorted(expected - set(names))))
    for n in names:
        if n.endswith(".pd_linux") or ".so" in n:
            head = archive.read(n)[:20]
            if head[:4] != b"\x7fELF" or int.from_bytes(head[18:20], "little") != MACHINE[arch]:
                fail("%s: %s is not an ELF file for %s" % (os.path.basename(path), n, arch))
    try:
        lines = open(path + ".txt").read().splitlines()
    except OSError:
        return fail("%s has no objects file" % os.path.basename(path))
    listed = sorted(l.split("\t")[0] for l in lines)
    if listed != externals or any(len(l.split("\t")) != 2 or not l.split("\t")[1].strip() for l in lines):
        fail("%s.txt: %s, not one 'name<TAB>description' line for each of %s" % (os.path.basename(path), lines,
                                                                                externals))


def check_loads(path, arch, archive):
    pd = shlex.split(os.environ.get("LYR_PD_" + arch, ""))
    if not pd:
        return fail("LYR_PD_%s is not set: %s cannot be loaded" % (arch, os.path.basename(path)))
    with tempfile.TemporaryDirectory(prefix="lyr-deken-") as home:
        extra = os.path.join(home, ".local", "lib", "pd", "extra")
        archive.extractall(extra)
        for n in archive.namelist():  # zip keeps no execute bits for the loader to need; keep the modes
            mode = archive.getinfo(n).external_attr >> 16
            if mode:
                os.chmod(os.path.join(extra, n), mode)
        patches = os.path.join(home, "patches")
        os.makedirs(patches)
        install_test.check_use(home, patches, "", True, pd)
        install_test.check_use(home, patches, "lyr/", False, pd)


def main():
    found = sorted(f for f in os.listdir(FOLDER) if f.endswith(".dek"))
    kinds = {}
    for f in found:
        m = NAME.match(f)
        if not m:
            fail("%s is not named as deken expects" % f)
            continue
        kinds[m.group(2)] = (m.group(1), os.path.join(FOLDER, f))
    if sorted(kinds) != ["Linux-amd64-32", "Linux-arm64-32", "Sources"]:
        fail("archives: %s, not Linux-amd64-32, Linux-arm64-32 and Sources" % found)
    if len({v for v, _ in kinds.values()}) > 1:
        fail("the archives have different versions: %s" % found)
    for kind, (_, path) in sorted(kinds.items()):
        check_hash(path)
        with zipfile.ZipFile(path) as archive:
            if kind == "Sources":
                names = archive.namelist()
                missing = {"lyr/CMakeLists.txt", "lyr/LICENSE", "lyr/pd/adapter/pd_bridge.cpp"} - set(names)
                binaries = [n for n in names if n.endswith((".pd_linux", ".so", ".o", ".a"))]
                if missing or binaries or any(not n.startswith("lyr/") for n in names):
                    fail("%s: missing %s, binaries %s" % (os.path.basename(path), sorted(missing), binaries[:5]))
                continue
            arch = kind.split("-")[1]
            check_binary(path, arch, archive)
            check_loads(path, arch, archive)
        print("%s: checked" % os.path.basename(path))
    if failures:
        print("\n".join(failures))
        sys.exit(1)
    print("ok: %d archives" % len(found))


main()
