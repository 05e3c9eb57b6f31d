#!/usr/bin/env bash
# Sets up, builds and runs every test stage, as CI does:
#   1. every test (ctest: cores, embedded host, runner, objects in real Pd, help patchers)
#   2. the same under AddressSanitizer and UndefinedBehaviorSanitizer, with
#      float-to-integer overflow checks (which "undefined" leaves out)
#   3. the threaded tests under ThreadSanitizer
#   4. the audio path under the real-time sanitizer
#   5. the host's tests without libsndfile (the built-in WAV reader)
#   6. each fuzz target for a minute
#   7. the Windows modules and runner under Wine (needs stage 1's build/)
#   8. the Pd externals for arm64 in arm64 Pd under qemu-user, and the deken packages
set -euo pipefail
scripts="$(cd "$(dirname "$0")" && pwd)"
all=$SECONDS
trap 'echo "=== total $((SECONDS - all)) s"' EXIT
stage() {
  local start=$SECONDS
  echo "=== $*"
  "$@"
  echo "=== $* passed in $((SECONDS - start)) s"
}
stage bash "$scripts/test.sh"
stage bash "$scripts/test.sh" asan
stage bash "$scripts/test.sh" tsan
stage bash "$scripts/realtime.sh"
stage bash "$scripts/sound-fallback.sh"
stage bash "$scripts/fuzz.sh"
stage bash "$scripts/test-windows.sh"
stage bash "$scripts/test-pd-arm64.sh"
