#!/usr/bin/env bash
# Sets up, builds and runs a test tree by its preset (CMakePresets.json):
#   scripts/test.sh          default: every test, in build/
#   scripts/test.sh asan     every test under AddressSanitizer and UndefinedBehaviorSanitizer,
#                            with float-to-integer overflow checks, in build-asan/
#   scripts/test.sh tsan     the threaded tests under ThreadSanitizer, in build-tsan/
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
preset="${1:-default}"
# The default tree's Python tests install the package with pip into a fresh
# virtual environment (setuptools, wheel, venv) and check its types (mypy);
# python3-build makes wheels by hand.
python=()
if [[ "$preset" == default ]]; then
  python=(python3-setuptools python3-wheel python3-build python3-mypy python3-venv)
fi
"$root/scripts/setup.sh" "${python[@]}"
cd "$root"
cmake --workflow --preset "$preset"
