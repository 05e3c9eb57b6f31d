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
# In CI, the Python module also goes where the README's install command puts it,
# and Debian's python3 imports it from there.
if [[ "$preset" == default && -n "${CI:-}" && -d build/python ]]; then
  cmake --install build --component python >/dev/null
  (cd / && /usr/bin/python3 -c 'import lyr, numpy; print("import lyr:", lyr.__file__, lyr.statistic(numpy.arange(8.0)))')
fi
