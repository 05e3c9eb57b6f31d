#!/usr/bin/env bash
# Installs what building and testing need (Debian 12, as root), and any further
# packages named as arguments (a stage's own tools). Quiet when all is there.
#   scripts/setup.sh [PACKAGE]...
set -euo pipefail
packages=(g++ cmake ninja-build pkg-config libfftw3-dev libsleef-dev libgtest-dev libbenchmark-dev nlohmann-json3-dev
          python3 python3-numpy python3-scipy python3-pandas libsndfile1-dev python3-matplotlib
          python3-dev python3-pytest python3-soundfile pybind11-dev python3-pybind11
          puredata-core puredata-dev "$@")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "installing: ${missing[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
fi
