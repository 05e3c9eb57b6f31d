#!/usr/bin/env python3
"""The host's macOS bundles (the SDK mode on macOS), checked here, where nothing for
macOS can be compiled, linked or signed.

    max_bundle_test.py LINUX_MODULE_DIR

1. cmake/max_bundle.cmake's functions run in script mode (cmake -P): plistlib parses the
   Info.plist (package type, signature, executable, identifier, both versions); PkgInfo
   holds its 8 bytes; the -U list names exactly the functions the headers declare, read
   here another way (the preprocessor's output of the project's own branch), and every
   host function the Linux modules import.
2. The SDK mode configured for macOS against a stand-in SDK, FFTW, lipo and codesign,
   with a compiler that is never run (nothing is built): CMake writes each bundle's
   Info.plist from ours; every module's link line has both architectures, macOS 11,
   every -U flag and FFTW's static library, the signal objects alone the audio
   framework; each bundle gets its PkgInfo, then its signature; SLEEF stays out; a
   user's architectures, system and identity are kept; arm64 below macOS 11 and an
   FFTW lacking an architecture stop the configuration.
3. The modules' sources call no library function that needs a newer macOS than 11.0.
"""
import glob
import json
import os
import plistlib
import re
import shlex
import subprocess
import sys
import tempfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
FRAME = os.path.join(ROOT, "frame")
HEADERS = [os.path.join(FRAME, "host_api.h"), os.path.join(FRAME, "module_frame.h")]
LINUX_MODULES = sys.argv[1]
CLASSES = sorted(os.path.basename(p)[:-3] for p in glob.glob(os.path.join(LINUX_MODULES, "*.so")))
failures = []


def project_version():
    with open(os.path.join(ROOT, "CMakeLists.txt"), encoding="utf-8") as f:
        return re.search(r"project\(lyr VERSION ([0-9.]+)", f.read()).group(1)


def declared_functions():
    """The functions declared (not defined) in the namespace hostapi blocks of the
    headers' own branch (no LYR_MAX_SDK), read from the preprocessor's output."""
    text = subprocess.run(["g++", "-std=c++20", "-E", "-P", "-x", "c++", "-I", FRAME, "-I",
                           os.path.join(FRAME, "core"), "-"], input='#include "module_frame.h"\n',
                          capture_output=True, text=True, check=True).stdout
    names = set()
    for opening in re.finditer(r"\bnamespace\s+hostapi\s*\{", text):
        depth, end = 1, opening.end()
        while depth:
            depth += {"{": 1, "}": -1}.get(text[end], 0)
            end += 1
        block = text[opening.end():end - 1]
        # Innermost braces first, each group becoming a mark that ends a definition.
        while (reduced := re.sub(r"\{[^{}]*\}", "\0", block)) != block:
            block = reduced
        for statement, end_mark in re.findall(r"([^;\0]*)([;\0])", block):
            statement = " ".join(statement.split())
            m = re.match(r"(?!(?:using|typedef|template|static_assert)\b)[\w:<>,*& ]+?[ *&](\w+) ?\(", statement)
            if m and end_mark == ";":
                names.add(m.group(1))
    return names


def imported_functions():
    """The host functions the Linux modules import (namespace hostapi, demangled)."""
    names = set()
    for module in glob.glob(os.path.join(LINUX_MODULES, "*.so")):
        out = subprocess.run(["nm", "-D", "-C", "--undefined-only", module], capture_output=True, text=True,
                             check=True).stdout
        names |= set(re.findall(r"\bhostapi::(\w+)\(", out))
    return names


def run_functions(tmp):
    """Runs the three functions in script mode; returns {class: plist}, PkgInfo's bytes, the -U flags."""
    out = os.path.join(tmp, "script")
    script = os.path.join(tmp, "bundle_files.cmake")
    with open(script, "w", encoding="utf-8") as f:
        f.write(f'include("{ROOT}/cmake/max_bundle.cmake")\n')
        for i, name in enumerate(CLASSES + ["lyr.a&b<c>"]):
            f.write(f'lyr_max_info_plist("{out}/{i}/Info.plist" CLASS "{name}" VERSION "{project_version()}")\n')
        f.write(f'lyr_max_pkginfo("{out}/PkgInfo")\n'
                f'lyr_max_undefined_flags(flags "{HEADERS[0]}" "{HEADERS[1]}")\n'
                f'list(JOIN flags "\\n" flags)\nfile(WRITE "{out}/flags.txt" "${{flags}}")\n')
    p = subprocess.run(["cmake", "-P", script], capture_output=True, text=True)
    if p.returncode != 0:
        sys.exit(f"cmake -P {script} failed:\n{p.stdout}{p.stderr}")
    plists = {}
    for i, name in enumerate(CLASSES + ["lyr.a&b<c>"]):
        with open(f"{out}/{i}/Info.plist", "rb") as f:
            plists[name] = plistlib.load(f)
    with open(f"{out}/PkgInfo", "rb") as f:
        pkginfo = f.read()
    with open(f"{out}/flags.txt", encoding="utf-8") as f:
        flags = f.read().split("\n")
    return plists, pkginfo, flags


def check_functions(plists, pkginfo, flags):
    version = project_version()
    identifiers = {"lyr.spectrum~": "org.lyr.spectrum-tilde", "lyr.gaussian": "org.lyr.gaussian",
                   "lyr.a&b<c>": "org.lyr.a-b-c-"}
    for name, plist in plists.items():
        want = {"CFBundlePackageType": "iLaX", "CFBundleSignature": "max2", "CFBundleExecutable": name,
                "CFBundleName": name, "CFBundleShortVersionString": version, "CFBundleVersion": version,
                "CFBundleInfoDictionaryVersion": "6.0"}
        wrong = {k: (plist.get(k), v) for k, v in want.items() if plist.get(k) != v}
        if wrong:
            failures.append(f"{name}: Info.plist keys (found, wanted): {wrong}")
        identifier = plist.get("CFBundleIdentifier", "")
        if not re.fullmatch(r"[A-Za-z0-9.-]+", identifier) or identifier != identifiers.get(name, identifier):
            failures.append(f"{name}: CFBundleIdentifier {identifier!r}")
    if len({p["CFBundleIdentifier"] for p in plists.values()}) != len(plists):
        failures.append("two bundles share an identifier")
    if pkginfo != b"iLaX????":
        failures.append(f"PkgInfo holds {pkginfo!r}")

    names = [m.group(1) if (m := re.fullmatch(r"-Wl,-U,_(\w+)", f)) else f"<{f}>" for f in flags]
    declared, imported = declared_functions(), imported_functions()
    if len(names) != len(set(names)) or set(names) != declared:
        failures.append(f"-U list against the declarations: missing {sorted(declared - set(names))}, "
                        f"extra {sorted(set(names) - declared)}, {len(names) - len(set(names))} repeated")
    if not imported or imported - set(names):
        failures.append(f"the Linux modules import {sorted(imported - set(names))} (of {len(imported)}), "
                        "not in the -U list")


# A stand-in for everything macOS provides: nothing it is given is built.
TOOLCHAIN = """set(CMAKE_SYSTEM_NAME Darwin)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
foreach(lang C CXX)
  set(CMAKE_${{lang}}_COMPILER {cc})
  set(CMAKE_${{lang}}_COMPILER_FORCED TRUE)
  set(CMAKE_${{lang}}_COMPILER_ID_RUN TRUE)
  set(CMAKE_${{lang}}_COMPILER_ID AppleClang)
  set(CMAKE_${{lang}}_COMPILER_VERSION 15.0.0)
endforeach()
"""
PC = "prefix={prefix}\nlibdir=${{prefix}}/lib\nincludedir=${{prefix}}/include\nName: {name}\nDescription: {name}\n" \
     "Version: 3.3.10\nLibs: -L${{libdir}} -l{lib}\nCflags: -I${{includedir}}\n"


def stand_ins(tmp):
    files = {
        "sdk/c74support/max-includes/ext.h": "",
        "sdk/c74support/msp-includes/z_dsp.h": "",
        "fftw/include/fftw3.h": "",
        "fftw/lib/libfftw3.a": "",
        "fftw/lib/libfftw3.dylib": "",  # the shared library beside it, as package managers install it
        "fftw/lib/pkgconfig/fftw3.pc": PC.format(prefix=f"{tmp}/fftw", name="FFTW", lib="fftw3"),
        # SLEEF found too: the bundles must still leave it out.
        "fftw/lib/pkgconfig/sleef.pc": PC.format(prefix=f"{tmp}/fftw", name="SLEEF", lib="sleef"),
        "bin/cc": "#!/bin/sh\necho \"not run here: $*\" >&2\nexit 1\n",
        "bin/codesign": "#!/bin/sh\nexit 1\n",
        "bin/lipo": f"#!/bin/sh\nprintf '%s\\n' \"$@\" > {tmp}/lipo-arguments\nexit 0\n",
        "bin/lipo-one-architecture": "#!/bin/sh\nexit 1\n",
        "darwin.cmake": TOOLCHAIN.format(cc=f"{tmp}/bin/cc"),
    }
    for path, content in files.items():
        path = os.path.join(tmp, path)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(content)
        if "/bin/" in path:
            os.chmod(path, 0o755)


def configure(tmp, name, *definitions, lipo="lipo"):
    folder = os.path.join(tmp, name)
    env = dict(os.environ, PKG_CONFIG_LIBDIR=f"{tmp}/fftw/lib/pkgconfig")
    p = subprocess.run(["cmake", "-S", ROOT, "-B", folder, "-G", "Ninja", f"-DCMAKE_TOOLCHAIN_FILE={tmp}/darwin.cmake",
                        f"-DLYR_MAX_SDK={tmp}/sdk", f"-DLYR_CODESIGN={tmp}/bin/codesign", f"-DLYR_LIPO={tmp}/bin/{lipo}",
                        *definitions], env=env, capture_output=True, text=True)
    return p.returncode, p.stdout + p.stderr, folder


def link_statements(folder):
    """{class: {variable: value}} of each bundle's link statement in build.ninja."""
    with open(os.path.join(folder, "build.ninja"), encoding="utf-8") as f:
        text = f.read()
    statements = {}
    for m in re.finditer(r"^build modules/(\S+)\.mxo/Contents/MacOS/\1: CXX_MODULE_LIBRARY_LINKER\S*.*\n((?:  .*\n)*)",
                         text, re.M):
        statements[m.group(1)] = dict(re.findall(r"^  (\w+) = (.*)$", m.group(2), re.M))
    return statements


def platforms(folder):
    with open(os.path.join(folder, "package-info.json"), encoding="utf-8") as f:
        return json.load(f)["os"].get("macintosh", {}).get("platform")


def check_configured(tmp, plists, flags):
    code, out, folder = configure(tmp, "default")
    if code != 0:
        failures.append(f"configuring for macOS failed:\n{out[-3000:]}")
        return
    links = link_statements(folder)
    if sorted(links) != CLASSES:
        failures.append(f"bundles linked: {sorted(links)}, classes: {CLASSES}")
    for name, link in links.items():
        path = os.path.join(folder, "modules", f"{name}.mxo", "Contents", "Info.plist")
        with open(path, "rb") as f:
            if plistlib.load(f) != plists.get(name):
                failures.append(f"{name}: CMake wrote another Info.plist than ours: {path}")
        if link.get("ARCH_FLAGS") != "-arch arm64 -arch x86_64 -mmacosx-version-min=11.0":
            failures.append(f"{name}: ARCH_FLAGS {link.get('ARCH_FLAGS')!r}")
        options = shlex.split(link.get("LINK_FLAGS", ""))
        undefined = sorted(o for o in options if o.startswith("-Wl,-U,"))
        if undefined != sorted(flags):
            failures.append(f"{name}: the link's -U flags differ from the function's: missing "
                            f"{sorted(set(flags) - set(undefined))}, extra {sorted(set(undefined) - set(flags))}")
        audio = "MaxAudioAPI" in options and f"-F{tmp}/sdk/c74support/msp-includes" in options
        if audio != name.endswith("~") or "MaxAPI" in options:
            failures.append(f"{name}: frameworks {[o for o in options if not o.startswith('-Wl,-U,')]}")
        libraries = link.get("LINK_LIBRARIES", "")
        fftw = f"{tmp}/fftw/lib/libfftw3.a" in libraries
        if fftw != name.endswith("~") or "-lfftw3" in libraries or "sleef" in libraries:
            failures.append(f"{name}: libraries {libraries!r}: want FFTW's static library (FFT objects), no SLEEF")
        bundle = f"{folder}/modules/{name}.mxo"
        steps = [shlex.split(s) for s in link.get("POST_BUILD", "").split(" && ")]
        steps = [[os.path.basename(s[0]) if s[0].endswith("/cmake") else s[0]] + s[1:] for s in steps if s]
        want = [["cmake", "-E", "copy", f"{folder}/bundles/PkgInfo", f"{bundle}/Contents/PkgInfo"],
                [f"{tmp}/bin/codesign", "--force", "--sign", "-", bundle]]
        if steps[-2:] != want:
            failures.append(f"{name}: after the link {steps}, want the PkgInfo copied, then the bundle signed")
    with open(os.path.join(folder, "build.ninja"), encoding="utf-8") as f:
        if "decibels_avx2" in f.read():
            failures.append("the bundles build SLEEF's vector units")
    with open(os.path.join(tmp, "lipo-arguments"), encoding="utf-8") as f:
        if f.read().split("\n")[:-1] != [f"{tmp}/fftw/lib/libfftw3.a", "-verify_arch", "arm64", "x86_64"]:
            failures.append("FFTW's architectures were not checked with lipo -verify_arch arm64 x86_64")
    if sorted(platforms(folder) or []) != ["aarch64", "x64"]:
        failures.append(f"package-info.json platforms {platforms(folder)}")

    # A user's choices stand.
    identity = "Developer ID Application: Example (ABCDE12345)"
    code, out, folder = configure(tmp, "chosen", "-DCMAKE_OSX_ARCHITECTURES=x86_64", "-DCMAKE_OSX_DEPLOYMENT_TARGET=10.13",
                                  f"-DLYR_CODESIGN_IDENTITY={identity}", "-DLYR_CODESIGN_OPTIONS=--timestamp")
    if code != 0:
        failures.append(f"configuring with chosen settings failed:\n{out[-3000:]}")
    else:
        link = link_statements(folder).get("lyr.gaussian", {})
        if link.get("ARCH_FLAGS") != "-arch x86_64 -mmacosx-version-min=10.13":
            failures.append(f"chosen x86_64, 10.13: ARCH_FLAGS {link.get('ARCH_FLAGS')!r}")
        sign = shlex.split(link.get("POST_BUILD", "").split(" && ")[-1])
        if sign != [f"{tmp}/bin/codesign", "--force", "--sign", identity, "--timestamp",
                    f"{folder}/modules/lyr.gaussian.mxo"]:
            failures.append(f"chosen identity: signed with {sign}")
        if platforms(folder) != ["x64"]:
            failures.append(f"x86_64 alone: package-info.json platforms {platforms(folder)}")

    for name, definitions, lipo, message in (
            ("arm64-10.15", ["-DCMAKE_OSX_DEPLOYMENT_TARGET=10.15"], "lipo", "arm64 needs macOS 11.0 at least"),
            ("fftw-one-architecture", [], "lipo-one-architecture", "does not hold every architecture")):
        code, out, _ = configure(tmp, name, *definitions, lipo=lipo)
        if code == 0 or message not in out:
            failures.append(f"{name}: configured (exit {code}) without {message!r}:\n{out[-2000:]}")


# Library calls Apple's C++ library offers only on systems newer than macOS 11.0.
NEWER_THAN_11 = {
    r"\bstd::(to_chars|from_chars)\b": "to_chars/from_chars (their floating-point forms: macOS 13.3 and later)",
    r"\bstd::(format|vformat|format_to|format_to_n|formatted_size|print|println)\b":
        "std::format and std::print (floating-point arguments: macOS 13.3)",
    r"\bstd::pmr::": "std::pmr (macOS 14.0)",
}


def check_library_calls():
    sources = [p for d in ("objects", "frame", "dsp") for p in glob.glob(os.path.join(ROOT, d, "**", "*.[ch]*"),
                                                                        recursive=True)
               if f"{os.sep}tests{os.sep}" not in p and p.endswith((".cpp", ".h"))]
    if len(sources) < 20:
        failures.append(f"only {len(sources)} module sources found")
    for path in sources:
        with open(path, encoding="utf-8") as f:
            text = f.read()
        for pattern, what in NEWER_THAN_11.items():
            for m in re.finditer(pattern, text):
                line = text.count("\n", 0, m.start()) + 1
                failures.append(f"{os.path.relpath(path, ROOT)}:{line}: {what}; the bundles' default system is 11.0")


with tempfile.TemporaryDirectory() as tmp:
    if not CLASSES:
        sys.exit(f"no modules in {LINUX_MODULES}")
    plists, pkginfo, flags = run_functions(tmp)
    check_functions(plists, pkginfo, flags)
    stand_ins(tmp)
    check_configured(tmp, plists, flags)
    check_library_calls()

if failures:
    print("\n".join(failures))
    sys.exit(1)
print(f"macOS bundles: {len(CLASSES)} Info.plists, PkgInfo, {len(flags)} -U flags, link lines and settings checked")
