#!/usr/bin/env bash
# The host without libsndfile, as a Windows build has it: builds the host's tests
# against the built-in WAV reader and writer, in build-wav/, and runs them.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
build="$root/build-wav"
cmake -S "$root" -B "$build" -G Ninja -DLYR_WITH_SNDFILE=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target lyr_test_host
timeout 300 "$build/host/tests/lyr_test_host" --gtest_brief=1
