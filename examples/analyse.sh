#!/usr/bin/env bash
# Off-line analysis with lyr-host: makes a sound file, analyses it, and draws the
# spectrum as a spectrogram and the centroid as a curve.
#   examples/analyse.sh [FOLDER]    (default build/example; lyr-host must be built)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/build/example}"
host="${LYR_HOST:-$root/build/host/lyr-host}"
mkdir -p "$out"
cd "$out"
/usr/bin/python3 "$root/examples/make_sound.py" sweep.wav
"$host" --quiet "$root/examples/analyse.lyr" > analyse.txt
/usr/bin/python3 "$root/scripts/plot.py" spectrogram analyse.txt --script "$root/examples/analyse.lyr" --name s \
  -o spectrogram.png
/usr/bin/python3 "$root/scripts/plot.py" curve centroid.wav -o centroid.png
echo "$out: analyse.txt ($(grep -c '^s:0 list' analyse.txt) lists), centroid.wav, spectrogram.png, centroid.png"
