#!/usr/bin/env bash
# Builds the libFuzzer targets with Debian's clang under AddressSanitizer and
# UndefinedBehaviorSanitizer and runs each for a bounded time from the corpus
# kept in fuzz/corpus (new finds go to a scratch folder, not into the project).
#   scripts/fuzz.sh [SECONDS]     each target's time, 60 by default
# A crash, sanitizer report, leak or hang fails the stage; the input that did
# it is left as build-fuzz/<target>-crash-* (or leak-*, timeout-*).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
"$root/scripts/setup.sh" clang-14 libclang-rt-14-dev

# The fuzz preset builds the host with its own WAV reader, the sound-file code this
# project owns; fuzz_sound_file_sndfile fuzzes libsndfile's path, the one lyr-host
# reads through, from the same corpus.
build="$root/build-fuzz"
cd "$root"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
status=0
for target in fuzz_messages fuzz_script fuzz_sound_file fuzz_sound_file_sndfile; do
  name="${target#fuzz_}"
  corpus="$root/fuzz/corpus/${name%_sndfile}"
  scratch="$build/scratch-${target#fuzz_}"
  rm -rf "$scratch" && mkdir -p "$scratch"
  echo "== $target: ${seconds}s from $(ls "$corpus" | wc -l) corpus inputs"
  if ! (cd "$build" && timeout $((seconds + 120)) "./fuzz/$target" "$scratch" "$corpus" \
        -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192 \
        -artifact_prefix="$build/$target-" -print_final_stats=1 2>"$build/$target.log"); then
    status=1
    echo "$target FAILED:"
    grep -E "ERROR|SUMMARY|runtime error|Test unit written" "$build/$target.log" | head -20
  fi
  grep -E "^stat::number_of_executed_units|^stat::peak_rss_mb" "$build/$target.log" | tr '\n' ' '
  echo
done
exit $status
