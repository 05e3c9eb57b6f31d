#!/usr/bin/env bash
# CI stage for the Windows build (Debian 12, as root): builds it
# (scripts/build-windows.sh), checks every module's exports and imports with
# objdump -p (64-bit and 32-bit), builds the SDK mode against a stand-in SDK
# (cmake/tests/max_sdk_test.py), checks the attach routine's line on Wine's
# debugger channel, and runs the runner's test scripts with lyr-host.exe and the
# .mxe64 modules under Wine, each run also made with the Linux build and the two
# outputs compared. Wine runs in a prefix of its own with a wineserver this
# script starts and stops; every Wine call is under a timeout.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
win="$root/build-windows" win32="$root/build-windows-i686" linux="$root/build"
tools="$root/scripts/windows"

"$root/scripts/build-windows.sh"
if [[ ! -x "$linux/host/lyr-host" ]]; then
  "$root/scripts/setup.sh"
  BUILD_DIR="$linux" "$root/scripts/build.sh"
fi

echo "== module exports and imports"
/usr/bin/python3 "$tools/check_modules.py" x86_64-w64-mingw32-objdump "$linux/modules" "$win/modules" .mxe64
/usr/bin/python3 "$tools/check_modules.py" i686-w64-mingw32-objdump "$linux/modules" "$win32/modules" .mxe

echo "== SDK build against a stand-in SDK"
fftw="$(compgen -G "${LYR_CACHE:-/var/cache/lyr}/fftw-*-x86_64/.complete" | head -1)"
/usr/bin/python3 "$root/cmake/tests/max_sdk_test.py" "$(dirname "$fftw")" "$linux/modules"

export WINEPREFIX="$win/wine-prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$WINEPREFIX"
timeout 60 wineserver -p  # persistent until this script stops it
trap 'timeout 60 wineserver -k || true' EXIT
[[ -d "$WINEPREFIX/drive_c/windows/system32" ]] || timeout 300 wineboot --init >/dev/null 2>&1 || true
[[ -d "$WINEPREFIX/drive_c/windows/system32" ]] || { echo "the Wine prefix could not be made" >&2; exit 1; }

echo "== attach routine under Wine"
classes=()
for m in "$linux"/modules/*.so; do classes+=("$(basename "$m" .so)"); done
script="$(for i in "${!classes[@]}"; do echo "new o$i ${classes[$i]}"; done)"
WINEDEBUG=+debugstr timeout 300 wine "$win/host/lyr-host.exe" --modules "$win/modules" <<<"$script" \
  >/dev/null 2>"$win/attach-debug.log"
paths=()
for c in "${classes[@]}"; do paths+=("$(timeout 60 winepath -w "$win/modules/$c.mxe64")"); done
/usr/bin/python3 "$tools/check_attach.py" "$win/attach-debug.log" "${paths[@]}"

echo "== runner test scripts under Wine"
export LYR_WINE_HOST="$win/host/lyr-host.exe" LYR_LINUX_HOST="$linux/host/lyr-host"
export LYR_WINDOWS_BUILD="$win" LYR_LINUX_BUILD="$linux" LYR_COMPARE_LOG="$win/compare.jsonl"
rm -f "$LYR_COMPARE_LOG"
# Every python test of the Linux build that drives lyr-host (PYTHON SCRIPT HOST
# FOLDER): the same script with the Windows runner, a module folder of the Linux
# build replaced by the Windows build's.
mapfile -t tests < <(cd "$linux" && ctest --show-only=json-v1 | /usr/bin/python3 -c '
import json, sys
for t in json.load(sys.stdin)["tests"]:
    c = t.get("command") or []
    if len(c) == 4 and c[2].endswith("/lyr-host"):
        print(t["name"], c[0], c[1], c[3])')
failed=()
cd "$win"  # files the scripts write by relative path land in the build folder
for line in "${tests[@]}"; do
  read -r name python script folder <<<"$line"
  if [[ "$folder" == "$linux"/* ]]; then
    folder="$win${folder#"$linux"}"
    compgen -G "$folder/*.mxe64" >/dev/null || { echo "skipped $name (no Windows modules in $folder)"; continue; }
  fi
  start=$SECONDS
  if LYR_TEST_NAME="$name" timeout 1200 "$python" "$script" "$tools/wine_host.py" "$folder" \
       >"$win/test-$name.log" 2>&1; then
    echo "passed  $name ($((SECONDS - start)) s)"
  else
    echo "FAILED  $name ($((SECONDS - start)) s)"; tail -20 "$win/test-$name.log"; failed+=("$name")
  fi
done
LYR_TEST_NAME=demo /usr/bin/python3 "$tools/wine_host.py" --modules "$win/modules" "$root/examples/demo.lyr" >/dev/null

echo "== Linux and Windows output compared"
report=0
/usr/bin/python3 "$tools/compare_report.py" "$LYR_COMPARE_LOG" || report=1
if ((${#failed[@]})) || ((report)); then
  echo "Windows stage failed: ${failed[*]:-} $( ((report)) && echo '(outputs differ)')" >&2
  exit 1
fi
echo "Windows stage passed"
