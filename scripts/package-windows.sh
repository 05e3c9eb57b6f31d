#!/usr/bin/env bash
# Lays out the Max package from a Windows build: DIST/max/lyr with the modules in
# externals/ and FFTW in support/ (DIST defaults to dist/windows).
#   scripts/package-windows.sh [DIST]                       from build-windows/ (scripts/build-windows.sh)
#   BUILD_DIR=build-max scripts/package-windows.sh [DIST]   from a build against the Max SDK
# Modules of build-windows/ link against the embedded host's library and load only
# there; a package for Max itself comes from the SDK build.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build-windows}"
dist="${1:-$root/dist/windows}"
[[ -f "$build/build.ninja" ]] || "$root/scripts/build-windows.sh"
cmake --build "$build"
rm -rf "$dist/max"
cmake --install "$build" --component max --prefix "$dist" --strip >/dev/null
find "$dist/max" -type f | sort
