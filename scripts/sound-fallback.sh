#!/usr/bin/env bash
# The host without libsndfile, as a Windows build has it: the host's tests
# against the built-in WAV reader and writer (preset wav, in build-wav/).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
cd "$root"
cmake --workflow --preset wav
