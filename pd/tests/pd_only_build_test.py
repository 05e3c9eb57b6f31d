"""The README's build of the Pd externals alone configures with what Pd needs only:

1. -DLYR_BUILD_HOST=OFF -DLYR_PD=ON with the JSON library, GoogleTest, Google Benchmark,
   Python and pybind11 hidden (CMAKE_DISABLE_FIND_PACKAGE_*) configures, with the target
   lyr_pd_externals and without lyr-host or any test;
2. the same with Pd's headers out of reach stops, naming puredata-dev;
3. on x86-64, the same with SLEEF's pkg-config file out of reach warns, naming
   libsleef-dev and the decibels' cost.

usage: pd_only_build_test.py SOURCE_DIR"""
import os
import platform
import shutil
import subprocess
import sys
import tempfile

SOURCE = os.path.abspath(sys.argv[1])
HIDDEN = ["nlohmann_json", "GTest", "benchmark", "Python", "pybind11"]
failures = []


def configure(build, *options, env=None):
    done = subprocess.run(["cmake", "-S", SOURCE, "-B", build, "-DLYR_BUILD_HOST=OFF", "-DLYR_PD=ON"]
                          + ["-DCMAKE_DISABLE_FIND_PACKAGE_%s=ON" % p for p in HIDDEN] + list(options),
                          capture_output=True, text=True, timeout=600, env=env)
    return done.returncode, done.stdout + done.stderr


with tempfile.TemporaryDirectory(prefix="lyr-pd-only-") as tmp:
    code, out = configure(os.path.join(tmp, "pd"))
    targets = subprocess.run(["cmake", "--build", os.path.join(tmp, "pd"), "--target", "help"],
                             capture_output=True, text=True).stdout
    tests = subprocess.run(["ctest", "--test-dir", os.path.join(tmp, "pd"), "-N"], capture_output=True,
                           text=True).stdout
    if code != 0 or "lyr_pd_externals" not in targets or "lyr-host" in targets or "Total Tests: 0" not in tests:
        failures.append("the Pd-only configure: exit %d, lyr_pd_externals %s, lyr-host %s, %s\n%s"
                        % (code, "lyr_pd_externals" in targets, "lyr-host" in targets,
                           tests.strip().splitlines()[-1:], out[-2000:]))
    else:
        print("Pd-only configure: lyr_pd_externals, no lyr-host, no tests, with %s hidden" % ", ".join(HIDDEN))

    code, out = configure(os.path.join(tmp, "no-pd"), "-DCMAKE_IGNORE_PATH=/usr/include/pd;/usr/include")
    if code == 0 or "puredata-dev" not in out:
        failures.append("without Pd's headers: exit %d\n%s" % (code, out[-2000:]))
    else:
        print("without Pd's headers: the configure stops, naming puredata-dev")

    if platform.machine() in ("x86_64", "AMD64"):
        # A pkg-config folder with FFTW's file alone: SLEEF's is not found.
        found = subprocess.run(["pkg-config", "--variable=pcfiledir", "fftw3"], capture_output=True, text=True)
        pc = os.path.join(tmp, "pkgconfig")
        os.makedirs(pc)
        shutil.copy(os.path.join(found.stdout.strip(), "fftw3.pc"), pc)
        code, out = configure(os.path.join(tmp, "no-sleef"), env=dict(os.environ, PKG_CONFIG_LIBDIR=pc))
        flat = " ".join(out.split())
        if code != 0 or "CMake Warning" not in out or "libsleef-dev" not in flat or "6.6 to 8.3" not in flat:
            failures.append("without SLEEF: exit %d, no warning naming libsleef-dev and the cost\n%s"
                            % (code, out[-2000:]))
        else:
            print("without SLEEF: a configure warning names libsleef-dev and the decibels' cost")
if failures:
    print("\n".join(failures))
    sys.exit(1)
