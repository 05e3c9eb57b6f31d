#!/usr/bin/env python3
"""The SDK build (cmake -DLYR_MAX_SDK=...) against a stand-in SDK made here, since the
real one cannot be fetched: the same folder layout, headers declaring the host API the
bindings use (taken from frame/host_api.h, which mirrors it), a sample type that is
64-bit unless MSP64 is defined as 0 before the headers, a deprecated dsp_add, the
64-bit chain ("dsp64", dsp_add64, t_perfroutine64) and import libraries for
MaxAPI.dll and MaxAudio.dll.

    max_sdk_test.py FFTW_PREFIX LINUX_MODULE_DIR

FFTW_PREFIX: FFTW cross-built for x86_64 (scripts/build-windows.sh, in LYR_CACHE).
Checks, each with the README's command as written (PKG_CONFIG_LIBDIR only):
- the build succeeds with no deprecation warning (dsp_add's), and its modules export ext_main and
  main and import only MaxAPI/MaxAudio, the system's DLLs and FFTW's
  (scripts/windows/check_modules.py, which fails on the compiler's runtime DLLs);
- both signal modules bind "dsp64" and add their 64-bit routine through
  object_method(chain, "dsp_add64", ...) (the selectors in the module, object_method
  imported from MaxAPI.dll);
- the same with another mingw toolchain file, one without any link options;
- the package it installs holds the modules, FFTW in support/ and says "windows";
- with another sample definition the build stops at the 32-bit sample assertion.
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
TRIPLE = "x86_64-w64-mingw32"
FFTW, LINUX_MODULES = sys.argv[1], sys.argv[2]
AUDIO_FUNCTIONS = {"class_dspinit", "z_dsp_setup", "z_dsp_free", "dsp_add", "dsp_add64", "sys_getsr"}
SIGNAL_MODULES = ("lyr.spectrum~", "lyr.centroid~")
failures = []

SAMPLE_TYPE = """#pragma once
/* 64-bit samples unless MSP64 is defined as 0 before this header. */
#ifndef MSP64
#define MSP64 1
#endif
#if MSP64
typedef double t_sample;
#else
typedef float t_sample;
#endif
"""


def stand_in_sdk(folder):
    """Writes the stand-in SDK into folder/c74support."""
    with open(os.path.join(ROOT, "frame", "host_api.h"), encoding="utf-8") as f:
        text = f.read()
    # The project's own declarations of the host API: the namespace block of the
    # header's second branch.
    api = text.split("#else\n\nnamespace hostapi {\n", 1)[1].split("}  // namespace hostapi\n\n#endif", 1)[0]
    api = re.sub(r"^using t_sample = float;.*$", '#include "z_sampletype.h"', api, flags=re.M)
    api = re.sub(r"(void dsp_add\([^;]*\));", r"\1 __attribute__((deprecated));", api)
    api = api.replace("\nvoid post(", "\nvoid notify_free(t_object* x);\nvoid post(")
    functions = re.findall(r"^(?!using|//|\s)[^;(]*?\b(\w+)\((?!\*)", api, re.M)
    sdk = os.path.join(folder, "c74support")
    maxi, mspi = os.path.join(sdk, "max-includes"), os.path.join(sdk, "msp-includes")
    for d in (os.path.join(maxi, "x64"), os.path.join(mspi, "x64")):
        os.makedirs(d)
    files = {
        os.path.join(maxi, "ext.h"): "#pragma once\n#include <stdint.h>\n#include <stdio.h>\n#include <type_traits>\n"
                                     'extern "C" {\n' + api + "}\n",
        os.path.join(maxi, "z_sampletype.h"): SAMPLE_TYPE,
        os.path.join(maxi, "ext_obex.h"): '#pragma once\n#include "ext.h"\n',
        os.path.join(mspi, "z_dsp.h"): '#pragma once\n#include "ext.h"\n',
    }
    for path, content in files.items():
        with open(path, "w", encoding="utf-8") as f:
            f.write(content)
    for dll, folder_, names in (("MaxAPI", maxi, [n for n in functions if n not in AUDIO_FUNCTIONS]),
                                ("MaxAudio", mspi, [n for n in functions if n in AUDIO_FUNCTIONS])):
        definition = os.path.join(folder, dll + ".def")
        with open(definition, "w") as f:
            f.write(f"LIBRARY {dll}.dll\nEXPORTS\n" + "".join(f"  {n}\n" for n in names))
        subprocess.run([f"{TRIPLE}-dlltool", "-d", definition, "-l", os.path.join(folder_, "x64", dll + ".lib"),
                        "-D", dll + ".dll"], check=True)
    if "t_perfroutine64" not in api:
        sys.exit("the stand-in SDK lacks t_perfroutine64")
    if AUDIO_FUNCTIONS - set(functions) or "notify_free" not in functions:
        sys.exit(f"the stand-in SDK lacks {sorted(AUDIO_FUNCTIONS - set(functions))} or notify_free: {functions}")
    return folder


def build(name, sdk, toolchain, *extra, targets=()):
    """Configures and builds with the README's command; returns (exit status, output)."""
    folder = os.path.join(tmp, name)
    env = dict(os.environ, PKG_CONFIG_LIBDIR=os.path.join(FFTW, "lib", "pkgconfig"))
    configure = ["cmake", "-S", ROOT, "-B", folder, "-G", "Ninja", f"-DCMAKE_TOOLCHAIN_FILE={toolchain}",
                 f"-DLYR_MAX_SDK={sdk}", *extra]
    p = subprocess.run(configure, env=env, capture_output=True, text=True)
    if p.returncode != 0:
        return p.returncode, p.stdout + p.stderr
    b = subprocess.run(["cmake", "--build", folder, "-j2", *(["--target", *targets] if targets else [])], env=env,
                       capture_output=True, text=True)
    return b.returncode, b.stdout + b.stderr


def check_dsp64(name):
    """Both signal modules carry the "dsp64" binding and add their routine through object_method."""
    for cls in SIGNAL_MODULES:
        path = os.path.join(tmp, name, "modules", cls + ".mxe64")
        with open(path, "rb") as f:
            data = f.read()
        dump = subprocess.run([f"{TRIPLE}-objdump", "-p", path], capture_output=True, text=True, check=True).stdout
        maxapi = dump.split("DLL Name: MaxAPI.dll", 1)[-1].split("DLL Name:", 1)[0]
        if b"dsp64\0" not in data or b"dsp_add64\0" not in data or "object_method" not in maxapi:
            failures.append(f"{name}: {cls} does not bind dsp64 and add its routine with object_method")


def check_imports(name):
    p = subprocess.run([sys.executable, os.path.join(ROOT, "scripts", "windows", "check_modules.py"),
                        f"{TRIPLE}-objdump", LINUX_MODULES, os.path.join(tmp, name, "modules"), ".mxe64",
                        "MaxAPI.dll", "MaxAudio.dll"], capture_output=True, text=True)
    if p.returncode != 0:
        failures.append(f"{name}: {p.stdout}{p.stderr}")


with tempfile.TemporaryDirectory() as tmp:
    sdk = stand_in_sdk(os.path.join(tmp, "max-sdk-base"))

    # The stand-in marks dsp_add deprecated the way the compiler reports: a direct call warns.
    probe = os.path.join(tmp, "probe.cpp")
    with open(probe, "w") as f:
        f.write('#include "ext.h"\nvoid probe(t_perfroutine r) { dsp_add(r, 0); }\n')
    p = subprocess.run([f"{TRIPLE}-g++-posix", "-std=c++20", "-DMSP64=0", "-I", os.path.join(sdk, "c74support",
                        "max-includes"), "-c", probe, "-o", os.devnull], capture_output=True, text=True)
    if p.returncode != 0 or "deprecated" not in p.stderr:
        failures.append(f"the stand-in's dsp_add gives no deprecation warning: {p.stderr}")

    # The import check fails on a module linked the compiler's default way, against its DLLs.
    probe_dir = os.path.join(tmp, "runtime-probe")
    os.makedirs(os.path.join(probe_dir, "linux"))
    open(os.path.join(probe_dir, "linux", "lyr.probe.so"), "w").close()
    source = os.path.join(probe_dir, "probe.cpp")
    with open(source, "w") as f:
        f.write('#include <string>\nextern "C" __declspec(dllexport) int main() { return 0; }\n'
                'extern "C" __declspec(dllexport) void ext_main(void* p) { static std::string s; s += (char*)p; }\n')
    subprocess.run([f"{TRIPLE}-g++-posix", "-shared", source, "-o", os.path.join(probe_dir, "lyr.probe.mxe64")],
                   check=True)
    p = subprocess.run([sys.executable, os.path.join(ROOT, "scripts", "windows", "check_modules.py"),
                        f"{TRIPLE}-objdump", os.path.join(probe_dir, "linux"), probe_dir, ".mxe64"],
                       capture_output=True, text=True)
    if p.returncode == 0 or not re.search(r"imports the compiler's runtime \[.*'libstdc\+\+-6\.dll'", p.stderr):
        failures.append(f"the import check passes a module that needs the compiler's DLLs: {p.stdout}{p.stderr}")

    # The README's command, the project's toolchain file.
    code, out = build("project-toolchain", sdk, os.path.join(ROOT, "cmake", "mingw-w64.cmake"))
    if code != 0:
        failures.append(f"project-toolchain: build failed:\n{out[-3000:]}")
    else:
        if "deprecated" in out:
            failures.append("project-toolchain: deprecation warnings:\n" +
                            "\n".join(l for l in out.splitlines() if "deprecated" in l))
        check_imports("project-toolchain")
        check_dsp64("project-toolchain")
        with tempfile.TemporaryDirectory() as prefix:
            subprocess.run(["cmake", "--install", os.path.join(tmp, "project-toolchain"), "--component", "max",
                            "--prefix", prefix], check=True, capture_output=True)
            package = os.path.join(prefix, "max", "lyr")
            externals = sorted(os.listdir(os.path.join(package, "externals")))
            want = sorted(os.path.basename(p)[:-3] + ".mxe64" for p in os.listdir(LINUX_MODULES) if p.endswith(".so"))
            if externals != want:
                failures.append(f"installed externals {externals} != {want}")
            if not os.path.isfile(os.path.join(package, "support", "libfftw3-3.dll")):
                failures.append("no support/libfftw3-3.dll in the package")
            with open(os.path.join(package, "package-info.json")) as f:
                os_entry = json.load(f)["os"]
            if list(os_entry) != ["windows"] or os_entry["windows"]["platform"] != ["x64"]:
                failures.append(f"package-info.json os {os_entry}: not windows x64 alone")

    # Another mingw toolchain file, with no link options of its own.
    other = os.path.join(tmp, "plain-mingw.cmake")
    with open(other, "w") as f:
        f.write(f"set(CMAKE_SYSTEM_NAME Windows)\nset(CMAKE_C_COMPILER {TRIPLE}-gcc-posix)\n"
                f"set(CMAKE_CXX_COMPILER {TRIPLE}-g++-posix)\nset(CMAKE_FIND_ROOT_PATH /usr/{TRIPLE})\n"
                "set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)\nset(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)\n"
                "set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)\n")
    code, out = build("other-toolchain", sdk, other)
    if code != 0:
        failures.append(f"other-toolchain: build failed:\n{out[-3000:]}")
    else:
        check_imports("other-toolchain")

    # Any other sample definition leaves the SDK's 64-bit samples: the assertion stops the build.
    code, out = build("64-bit-samples", sdk, os.path.join(ROOT, "cmake", "mingw-w64.cmake"),
                      "-DLYR_MAX_SDK_SAMPLES_DEFINE=LYR_NO_SAMPLE_SWITCH", targets=["lyr_module_gaussian"])
    if code == 0 or "the perform routines take 32-bit samples" not in out:
        failures.append(f"64-bit samples: built (exit {code}) without the sample assertion")

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("SDK mode against the stand-in SDK: builds with either toolchain file, imports checked, package laid out")
