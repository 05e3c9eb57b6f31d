"""The Pd library as a user installs it, from a temporary home.

1. The README's command, `cmake --install BUILD --component pd --prefix ~/.local/lib/pd/extra`,
   makes ~/.local/lib/pd/extra/lyr with every external (stripped), its help patch, the
   overview and meta patches, LICENSE and README.md.
2. A patch in another folder, with [declare -path lyr] and no -path, creates every
   object by its bare name; a second one, with neither, creates every object by its
   prefixed name (lyr/lyr.average), and the two kinds give the same results.
   Both forms in one Pd session, each a fresh pd: the bare names then the prefixed
   ones, the other way round, each form in an abstraction of its own, and every help
   patch opened before a patch of prefixed names. Each must create every object, with
   one banner per class (a class is defined once), and a [lyr/lyr.statistic] made
   after the bare names must work.
3. The folder copied to a clean place needs nothing outside itself but Pd and the C and
   C++ runtimes (each external's and library's ldd), and every help patch opens from
   there (help_test.py) with the system's FFTW and SLEEF libraries hidden: as root, in a
   mount namespace of its own with /dev/null mounted over them.

usage: install_test.py BUILD_DIR   (LYR_PD: the pd to run; LYR_LDD: the ldd command,
       e.g. "qemu-aarch64 /lib/ld-linux-aarch64.so.1 --list" for another architecture)"""
import glob
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
PD = shlex.split(os.environ.get("LYR_PD", "pd"))
LDD = shlex.split(os.environ.get("LYR_LDD", "ldd"))
# The build's class list: LYR_CLASS_LIST, else the one in the build folder given.
CLASS_LIST = os.environ.get("LYR_CLASS_LIST") or os.path.join(os.path.abspath(sys.argv[1]), "classes.txt")
CLASSES = open(CLASS_LIST).read().split()
ARGS = {"lyr.spectrum~": "1024 2", "lyr.centroid~": "1024 2"}
RUNTIME = re.compile(r"^(linux-vdso|ld-linux[-\w.]*|libc|libm|libstdc\+\+|libgcc_s|libpthread|libdl|librt)\.so(\.\d+)*$")
failures = []


def fail(text):
    failures.append(text)


def run_pd(home, patch, pd):
    """Runs pd on the patch in batch mode with that home and no preferences; (exit, console lines)."""
    done = subprocess.run(pd + ["-nrt", "-nogui", "-noprefs", "-nosound", "-batch", "-open", patch],
                          env=dict(os.environ, HOME=home), capture_output=True, text=True, timeout=120,
                          cwd=os.path.dirname(patch))
    return done.returncode, (done.stdout + done.stderr).splitlines()


def use_patch(path, prefix, declare):
    """Every object, then a statistic and an average fed the same numbers, printed as NAME-print."""
    lines = ["#N canvas 0 0 600 600 10;"]
    if declare:  # the canvas's declaration (read as the patch loads) and its box
        lines += ["#X declare -path lyr;", "#X obj 10 220 declare -path lyr;"]
    for i, c in enumerate(CLASSES):
        lines.append("#X obj 10 %d %s%s %s;" % (10 + 25 * i, prefix, c, ARGS.get(c, "")))
    base = len([l for l in lines if l.startswith(("#X obj", "#X msg"))])  # the index of the next box
    lines += ["#X obj 300 10 loadbang;",
              "#X msg 300 40 1 2 3 4 5 6 7 8 9 12.5 \\, 3 \\, 4 \\, 5;",
              "#X obj 300 80 %slyr.statistic;" % prefix,
              "#X obj 300 110 print statistic;",
              "#X obj 450 80 %slyr.average @size 3;" % prefix,
              "#X obj 450 110 print average;",
              "#X msg 300 150 \\; pd quit;"]
    lines += ["#X connect %d 0 %d 0;" % (base, base + 1), "#X connect %d 0 %d 0;" % (base + 1, base + 2),
              "#X connect %d 0 %d 0;" % (base + 2, base + 3), "#X connect %d 0 %d 0;" % (base + 1, base + 4),
              "#X connect %d 0 %d 0;" % (base + 4, base + 5), "#X connect %d 0 %d 0;" % (base, base + 6)]
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


def check_use(home, patches, prefix, declare, pd=PD):
    patch = os.path.join(patches, "use-%s.pd" % ("declare" if declare else "prefixed"))
    use_patch(patch, prefix, declare)
    code, console = run_pd(home, patch, pd)
    label = "[%sNAME]%s" % (prefix, " with [declare -path lyr]" if declare else "")
    bad = [l for l in console if "couldn't create" in l or "error" in l or "warning" in l]
    results = [l for l in console if l.startswith(("statistic:", "average:"))]
    if code != 0 or bad:
        fail("%s: exit %d %s" % (label, code, bad[:5]))
    if len(results) != 8:  # four statistics lists and four averages
        fail("%s: %d result lines, not 8: %s" % (label, len(results), console[-10:]))
    print("%s: every object creates; %d results" % (label, len(results)))
    return results


def object_lines(prefixes, declare=True):
    """Every object under each prefix in turn, [declare -path lyr] first."""
    lines = ["#X declare -path lyr;", "#X obj 300 10 declare -path lyr;"] if declare else []
    for prefix in prefixes:
        lines += ["#X obj 10 %d %s%s %s;" % (10 + 25 * len(lines), prefix, c, ARGS.get(c, "")) for c in CLASSES]
    return lines


def write_patch(path, lines, statistic=False):
    """A patch of the lines; with statistic, a [lyr/lyr.statistic] after them fed 1 2 3 4 and printed."""
    lines = ["#N canvas 0 0 600 600 10;"] + lines
    if statistic:
        base = len([l for l in lines if l.startswith(("#X obj", "#X msg"))])
        lines += ["#X obj 300 40 loadbang;", "#X msg 300 70 1 2 3 4;", "#X obj 300 100 lyr/lyr.statistic;",
                  "#X obj 300 130 print statistic;", "#X connect %d 0 %d 0;" % (base, base + 1),
                  "#X connect %d 0 %d 0;" % (base + 1, base + 2), "#X connect %d 0 %d 0;" % (base + 2, base + 3)]
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")
    return path


def check_name_forms(home, patches, pd=PD):
    """Bare and prefixed names mixed in one session, in every order Pd meets them."""
    d = os.path.join(patches, "forms")
    os.makedirs(d)
    write_patch(os.path.join(d, "bare-abstraction.pd"), object_lines([""]))
    write_patch(os.path.join(d, "prefixed-abstraction.pd"), object_lines(["lyr/"], declare=False))
    helps = [os.path.join(home, ".local", "lib", "pd", "extra", "lyr", c + "-help.pd") for c in CLASSES]
    sessions = {
        "bare names, then prefixed": [write_patch(os.path.join(d, "bare-first.pd"), object_lines(["", "lyr/"]), True)],
        "prefixed names, then bare": [write_patch(os.path.join(d, "prefixed-first.pd"), object_lines(["lyr/", ""]),
                                                  True)],
        "an abstraction of bare names, then one of prefixed":
            [write_patch(os.path.join(d, "abstractions.pd"),
                         ["#X obj 10 10 bare-abstraction;", "#X obj 10 40 prefixed-abstraction;"], True)],
        "every help patch, then a patch of prefixed names":
            helps + [write_patch(os.path.join(d, "prefixed.pd"), object_lines(["lyr/"], declare=False), True)],
    }
    for label, opened in sessions.items():
        done = subprocess.run(pd + ["-nrt", "-nogui", "-noprefs", "-nosound", "-batch"]
                              + [w for p in opened for w in ("-open", p)] + ["-send", "pd quit"],
                              env=dict(os.environ, HOME=home), capture_output=True, text=True, timeout=120, cwd=d)
        console = (done.stdout + done.stderr).splitlines()
        failed = sum("couldn't create" in l for l in console)
        banners = {c: sum(l.startswith("%s : by the lyr authors" % c) for l in console) for c in CLASSES}
        statistic = [l for l in console if l.startswith("statistic:")]
        if done.returncode != 0 or failed or set(banners.values()) != {1} or len(statistic) != 1:
            fail("%s: exit %d, %d \"couldn't create\", banners %s, statistic %s\n%s"
                 % (label, done.returncode, failed, banners, statistic, "\n".join(console[-12:])))
        else:
            print("%s: every object creates, each class defined once" % label)


def hidden_libraries():
    return sorted(p for d in glob.glob("/usr/lib/*-linux-gnu")
                  for p in glob.glob(os.path.join(d, "libfftw3*.so*")) + glob.glob(os.path.join(d, "libsleef*.so*"))
                  if not os.path.islink(p))


def check_clean_copy(folder):
    libraries = glob.glob(os.path.join(folder, "*.pd_linux")) + glob.glob(os.path.join(folder, "*.so*"))
    for path in sorted(libraries):
        done = subprocess.run(LDD + [path], capture_output=True, text=True)
        if done.returncode != 0:
            fail("ldd %s: exit %d %s" % (path, done.returncode, done.stderr[-300:]))
            continue
        for line in done.stdout.splitlines():
            words = line.split()
            if not words or words[0].startswith("("):  # the vDSO, unnamed in the loader's own --list
                continue
            name = os.path.basename(words[0])
            where = words[2] if len(words) > 2 and words[1] == "=>" else ""
            if where == "not":
                fail("%s: %s not found" % (os.path.basename(path), name))
            elif where.startswith(folder + os.sep):
                continue
            elif not RUNTIME.match(name):
                fail("%s needs %s from %s" % (os.path.basename(path), name, where or "the system"))
    print("clean copy: %d libraries need only the folder and the C/C++ runtime" % len(libraries))

    help_test = [sys.executable, os.path.join(HERE, "help_test.py"), "--open-only", folder]
    hide = hidden_libraries()
    if os.geteuid() == 0 and shutil.which("unshare") and hide:
        mounts = " && ".join("mount --bind /dev/null %s" % shlex.quote(p) for p in hide)
        command = ["unshare", "-m", "sh", "-c", "%s && exec %s" % (mounts, shlex.join(help_test))]
        print("help patches from the clean copy, with %d FFTW and SLEEF libraries of the system hidden (%s)"
              % (len(hide), " ".join(sorted({os.path.dirname(p) for p in hide}))))
    else:
        command = help_test
        print("help patches from the clean copy (not root: FFTW and SLEEF stay visible; ldd above decides)")
    done = subprocess.run(command, capture_output=True, text=True, timeout=1200,
                          env=dict(os.environ, LYR_CLASS_LIST=CLASS_LIST))
    print(done.stdout, end="")
    if done.returncode != 0:
        fail("help patches from the clean copy: exit %d\n%s%s" % (done.returncode, done.stdout[-2000:],
                                                                 done.stderr[-1000:]))


def main(build):
    with tempfile.TemporaryDirectory(prefix="lyr-pd-install-") as home:
        extra = os.path.join(home, ".local", "lib", "pd", "extra")
        subprocess.run(["cmake", "--install", build, "--component", "pd", "--prefix", extra], check=True,
                       capture_output=True)
        folder = os.path.join(extra, "lyr")
        expected = {"lyr-meta.pd", "lyr-help.pd", "LICENSE", "README.md"}
        for c in CLASSES:
            expected |= {c + ".pd_linux", c + "-help.pd"}
        present = set(os.listdir(folder)) if os.path.isdir(folder) else set()
        if expected - present:
            fail("missing from %s: %s" % (folder, sorted(expected - present)))
        for c in CLASSES:
            path = os.path.join(folder, c + ".pd_linux")
            sections = subprocess.run(["objdump", "-h", path], capture_output=True, text=True).stdout
            if ".debug_info" in sections:
                fail("%s keeps its debug information" % path)
        patches = os.path.join(home, "patches")
        os.makedirs(patches)
        bare = check_use(home, patches, "", True)
        prefixed = check_use(home, patches, "lyr/", False)
        if bare != prefixed:
            fail("bare and prefixed names give different results:\n  %s\n  %s" % (bare, prefixed))
        check_name_forms(home, patches)

        clean = tempfile.mkdtemp(prefix="lyr-pd-clean-")
        try:
            copy = os.path.join(clean, "lyr")
            shutil.copytree(folder, copy)
            check_clean_copy(copy)
        finally:
            shutil.rmtree(clean)
    if failures:
        print("\n".join(failures))
        sys.exit(1)


if __name__ == "__main__":
    main(os.path.abspath(sys.argv[1]))
