#!/usr/bin/env bash
# CI stage for the Windows build (Debian 12, as root): builds the trees
# (scripts/build-windows.sh), checks every module's exports and imports with
# objdump -p (64-bit and 32-bit), builds the SDK mode against a stand-in SDK
# (cmake/tests/max_sdk_test.py), runs the x64 tree's tests under Wine through
# ctest (the GoogleTest suites, and the runner's test scripts held against the
# Linux build's outputs), and checks the attach routine's line on Wine's debugger
# channel. Wine runs in a prefix of its own with a wineserver this script starts
# and stops; every Wine call is under a timeout.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
win="$root/build-windows" win32="$root/build-windows-i686" linux="$root/build"
tools="$root/scripts/windows"
cd "$root"

"$root/scripts/build-windows.sh"
if [[ ! -x "$linux/host/lyr-host" ]]; then  # the Linux outputs the Windows runs are held against
  "$root/scripts/setup.sh"
  cmake --preset default >/dev/null && cmake --build --preset default
fi

echo "== module exports and imports"
/usr/bin/python3 "$tools/check_modules.py" x86_64-w64-mingw32-objdump "$linux/modules" "$win/modules" .mxe64
/usr/bin/python3 "$tools/check_modules.py" i686-w64-mingw32-objdump "$linux/modules" "$win32/modules" .mxe

echo "== SDK build against a stand-in SDK"
fftw="$(compgen -G "${LYR_CACHE:-/var/cache/lyr}/fftw-*-x86_64/.complete" | head -1)"
/usr/bin/python3 "$root/cmake/tests/max_sdk_test.py" "$(dirname "$fftw")" "$linux/modules"

# The same Wine settings as the test preset's.
export WINEPREFIX="$win/wine-prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$WINEPREFIX"
timeout 60 wineserver -p  # persistent until this script stops it
trap 'timeout 60 wineserver -k || true' EXIT
[[ -d "$WINEPREFIX/drive_c/windows/system32" ]] || timeout 300 wineboot --init >/dev/null 2>&1 || true
[[ -d "$WINEPREFIX/drive_c/windows/system32" ]] || { echo "the Wine prefix could not be made" >&2; exit 1; }

echo "== tests under Wine"
rm -f "$win/compare.jsonl"
ctest --preset windows-x64 </dev/null  # the runs read their input from the test scripts only
LYR_WINE_HOST="$win/host/lyr-host.exe" LYR_LINUX_HOST="$linux/host/lyr-host" LYR_WINDOWS_BUILD="$win" \
  LYR_LINUX_BUILD="$linux" LYR_COMPARE_LOG="$win/compare.jsonl" LYR_TEST_NAME=demo \
  /usr/bin/python3 "$tools/wine_host.py" --modules "$win/modules" "$root/examples/demo.lyr" >/dev/null

echo "== Linux and Windows output compared"
/usr/bin/python3 "$tools/compare_report.py" "$win/compare.jsonl"

echo "== attach routine under Wine"
classes=()
for m in "$linux"/modules/*.so; do classes+=("$(basename "$m" .so)"); done
script="$(for i in "${!classes[@]}"; do echo "new o$i ${classes[$i]}"; done)"
WINEDEBUG=+debugstr timeout 300 wine "$win/host/lyr-host.exe" --modules "$win/modules" <<<"$script" \
  >/dev/null 2>"$win/attach-debug.log"
paths=()
for c in "${classes[@]}"; do paths+=("$(timeout 60 winepath -w "$win/modules/$c.mxe64")"); done
/usr/bin/python3 "$tools/check_attach.py" "$win/attach-debug.log" "${paths[@]}"
echo "Windows stage passed"
