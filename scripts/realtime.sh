#!/usr/bin/env bash
# The audio path under clang's real-time sanitizer: modules, host and validator
# built with -fsanitize=realtime (the host's perform dispatch is marked
# non-blocking), then both signal objects run for a million vectors with a
# storm of messages between the vectors, through their 64-bit perform routines
# (the chain compiles "dsp64" first) with the conversions at their boundary; the
# planted modules answer only "dsp" and run inside the chain's wrapper. Any allocation, lock or system call in
# a perform routine is reported and fails the stage. A module with a heap call
# planted in its perform routine must be reported first, so a silent sanitizer
# cannot pass.
#   scripts/realtime.sh [VECTORS]     (default 1000000)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
vectors="${1:-1000000}"
"$root/scripts/setup.sh" clang-22 libclang-rt-22-dev

build="$root/build-realtime"
cd "$root"
cmake --preset realtime >/dev/null
cmake --build --preset realtime
validate="$build/tools/validate/lyr-validate"
export RTSAN_OPTIONS="halt_on_error=true"

echo "real-time sanitizer: a planted heap call must be reported"
if out="$(timeout 300 "$validate" --modules "$build/tools/validate/tests/malloc" --realtime 1000 2>&1)"; then
  echo "$out"
  echo "FAIL: the heap call planted in a perform routine was not reported"
  exit 1
fi
if ! grep -q "RealtimeSanitizer" <<<"$out"; then
  echo "$out"
  echo "FAIL: the planted module failed, but not with a real-time sanitizer report"
  exit 1
fi
timeout 300 "$validate" --modules "$build/tools/validate/tests/none" --realtime 1000

echo "real-time sanitizer: lyr.spectrum~ and lyr.centroid~ for $vectors vectors"
timeout 1800 "$validate" --class lyr.spectrum~ --class lyr.centroid~ --seed 14 --realtime "$vectors" --timeout 300
