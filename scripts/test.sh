#!/usr/bin/env bash
# Sets up, builds and runs a test tree by its preset (CMakePresets.json):
#   scripts/test.sh          default: every test, in build/
#   scripts/test.sh asan     every test under AddressSanitizer and UndefinedBehaviorSanitizer,
#                            with float-to-integer overflow checks, in build-asan/
#   scripts/test.sh tsan     the threaded tests under ThreadSanitizer, in build-tsan/
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
preset="${1:-default}"
"$root/scripts/setup.sh"
cd "$root"
cmake --workflow --preset "$preset"
