#!/usr/bin/env bash
# CI stage for the Pd library on 64-bit ARM and its deken packages (Debian 12, as root):
#   1. adds the arm64 architecture and installs the cross compiler, FFTW for arm64,
#      qemu-user and the libraries arm64 Pd needs; Debian's arm64 Pd itself is
#      downloaded and unpacked (dpkg -x) into LYR_CACHE (default /var/cache/lyr)
#   2. cross-builds the externals into build-arm64/ (preset arm64)
#   3. in arm64 Pd under qemu-user: the install test (README command, every object
#      from a temporary home, a clean copy checked with the loader's --list and its
#      help patches opened with FFTW hidden), and a spread of each object's test
#      scripts held against the x86-64 externals in x86-64 Pd (pd_cross_test.py)
#   4. the deken packages of both builds, checked (pd/tests/deken_test.py)
# Needs stage 1's build/ (built here if missing) for lyr-host and the x86-64 externals.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cache="${LYR_CACHE:-/var/cache/lyr}"
linux="$root/build" arm="$root/build-arm64"
python=/usr/bin/python3

dpkg --print-foreign-architectures | grep -qx arm64 || { dpkg --add-architecture arm64 && apt-get update -qq; }
"$root/scripts/setup.sh" g++-aarch64-linux-gnu qemu-user zip libfftw3-dev:arm64 libstdc++6:arm64 \
  libasound2:arm64 libjack-jackd2-0:arm64 libportaudio2:arm64 libportmidi0:arm64
if [[ ! -x "$linux/host/lyr-host" ]] || ! compgen -G "$linux/pd/*.pd_linux" >/dev/null; then
  "$root/scripts/build.sh"
fi

# Debian's arm64 Pd, the same version as the build machine's, unpacked once.
version="$(dpkg-query -W -f='${Version}' puredata-core)"
pd_root="$cache/puredata-core-arm64-${version//[:+~]/_}"
if [[ ! -x "$pd_root/usr/lib/puredata/bin/pd" ]]; then
  download="$(mktemp -d)"
  (cd "$download" && apt-get download -q "puredata-core:arm64=$version" >/dev/null 2>&1) ||
    { echo "apt-get download puredata-core:arm64=$version failed" >&2; exit 1; }
  rm -rf "$pd_root" && mkdir -p "$pd_root"
  dpkg -x "$download"/puredata-core_*_arm64.deb "$pd_root"
  rm -rf "$download"
fi
mkdir -p "$arm"
wrapper="$arm/pd-arm64"
printf '#!/bin/sh\nexec qemu-aarch64 %q "$@"\n' "$pd_root/usr/lib/puredata/bin/pd" >"$wrapper"
chmod +x "$wrapper"

echo "== arm64 externals"
(cd "$root" && cmake --workflow --preset arm64)
$python "$root/pd/tests/exports_test.py" "$arm/pd"

export LYR_HOST="$linux/host/lyr-host"
echo "== arm64 Pd: install test"
LYR_PD="$wrapper" LYR_LDD="qemu-aarch64 /lib/ld-linux-aarch64.so.1 --list" \
  $python "$root/pd/tests/install_test.py" "$arm"

echo "== arm64 Pd against x86-64 Pd on the objects' test scripts"
mapfile -t scripts < <(cd "$linux" && ctest --show-only=json-v1 | $python -c '
import json, sys
for t in json.load(sys.stdin)["tests"]:
    c = t.get("command") or []
    if t["name"].startswith("pd.") and ".agree." in t["name"]:
        print(c[-2])')
((${#scripts[@]})) || { echo "no pd agreement tests in $linux" >&2; exit 1; }
LYR_PD="$(sed -n 's/^LYR_PD_EXECUTABLE:FILEPATH=//p' "$linux/CMakeCache.txt")" LYR_OTHER_PD="$wrapper" \
  $python "$root/pd/tests/pd_cross_test.py" "$LYR_HOST" "$linux/modules" "$linux/pd" "$arm/pd" 6 "${scripts[@]}"

echo "== deken packages"
deken="$arm/deken"
rm -rf "$deken"
"$root/scripts/package-pd.sh" "$linux" "$deken" >/dev/null
"$root/scripts/package-pd.sh" "$arm" "$deken" >/dev/null
LYR_CLASS_LIST="$linux/classes.txt" LYR_PD_amd64="$(sed -n 's/^LYR_PD_EXECUTABLE:FILEPATH=//p' "$linux/CMakeCache.txt")" LYR_PD_arm64="$wrapper" \
  $python "$root/pd/tests/deken_test.py" "$deken"
echo "Pd arm64 and deken stage passed"
