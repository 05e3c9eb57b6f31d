#!/usr/bin/env bash
# Configures and builds the default tree (preset default, in build/).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
cmake --preset default >/dev/null
cmake --build --preset default
