#!/usr/bin/env bash
# Lays out the package from a Windows build: DIST/max/lyr with the modules in
# externals/ and FFTW in support/ (DIST defaults to dist/windows).
#   BUILD_DIR=build-max scripts/package-windows.sh [DIST]   the package for Max, from a build
#                                                           against the Max SDK (README, "Building for Max")
#   scripts/package-windows.sh [DIST]                       from build-windows/ (scripts/build-windows.sh):
#                                                           for lyr-host only
# Modules of build-windows/ link against the embedded host's library and load only
# there: that package's package-info.json claims no platform and its README says so.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build-windows}"
dist="${1:-$root/dist/windows}"
if [[ ! -f "$build/build.ninja" ]]; then
  [[ -z "${BUILD_DIR:-}" ]] || { echo "no build in $build: configure it first (README, \"Building for Max\")" >&2; exit 1; }
  "$root/scripts/build-windows.sh"
fi
cmake --build "$build"
rm -rf "$dist/max"
cmake --install "$build" --component max --prefix "$dist" --strip >/dev/null
find "$dist/max" -type f | sort
if grep -q '"os" : {}' "$dist/max/lyr/package-info.json"; then
  echo "this package is for lyr-host only: its modules do not load into Max" >&2
fi
