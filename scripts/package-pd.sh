#!/usr/bin/env bash
# Makes the deken packages of the Pd library from a build, into OUT (default
# BUILD/deken):
#   scripts/package-pd.sh BUILD [OUT]
#   lyr[vX.Y.Z](Linux-<arch>-32).dek         zip of the installed lyr/ folder
#   lyr[vX.Y.Z](Linux-<arch>-32).dek.txt     its objects: name, a tab, the digest
#   lyr[vX.Y.Z](Sources).dek                 zip of the project's sources (git HEAD) in lyr/
# each with a .sha256 beside it as deken writes it: the bare hex digest, with no file
# name and no newline (Pd's deken plugin compares the whole file with the digest).
# <arch> is deken's name of the build's processor (amd64, arm64, i386, armv7); -32 is
# Pd's float size. The archives are made here with zip, not with deken, whose tool
# fetches its own environment on first use.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "$1" && pwd)"
out="${2:-$build/deken}"

fail() { echo "package-pd.sh: $*" >&2; exit 1; }
command -v zip >/dev/null || fail "zip is missing (package zip)"
cache_value() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
[[ -f "$build/CMakeCache.txt" ]] || fail "$build is not a configured build"
version="$(cache_value CMAKE_PROJECT_VERSION)"
# The target's processor, as cmake settled it (a toolchain file's, in a cross build).
processor="$(sed -n 's/^set(CMAKE_SYSTEM_PROCESSOR "\(.*\)")$/\1/p' "$build"/CMakeFiles/*/CMakeSystem.cmake | tail -1)"
case "$processor" in
  x86_64|AMD64|amd64) arch=amd64 ;;
  aarch64|arm64) arch=arm64 ;;
  i?86) arch=i386 ;;
  armv7*|armhf) arch=armv7 ;;
  *) fail "no deken name for the processor $processor" ;;
esac
[[ -n "$version" ]] || fail "no project version in $build/CMakeCache.txt"

mkdir -p "$out"
out="$(cd "$out" && pwd)"
stage="$(mktemp -d)"
trap 'rm -rf "$stage"' EXIT

binary="lyr[v$version](Linux-$arch-32).dek"
cmake --install "$build" --component pd --prefix "$stage/bin" >/dev/null
[[ -f "$stage/bin/lyr/lyr-meta.pd" ]] || fail "the install made no lyr/ folder"
compgen -G "$stage/bin/lyr/*.pd_linux" >/dev/null || fail "no externals in $build (build the target lyr_pd_externals)"
rm -f "$out/$binary"
(cd "$stage/bin" && zip -qr -X "$out/$binary" lyr)

# The objects file: the digest line of each installed external's prose file.
: >"$out/$binary.txt"
for external in "$stage/bin/lyr/"*.pd_linux; do
  name="$(basename "$external" .pd_linux)"
  digest="$(sed -n 's/^digest: *//p' "$root/docs/text/$name.txt" 2>/dev/null)"
  [[ -n "$digest" ]] || fail "no digest line in docs/text/$name.txt"
  printf '%s\t%s\n' "$name" "$digest" >>"$out/$binary.txt"
done

sources="lyr[v$version](Sources).dek"
rm -f "$out/$sources"
git -C "$root" archive --format=zip --prefix=lyr/ -o "$out/$sources" HEAD ||
  fail "git archive failed (the sources package is made from the checkout's HEAD)"

for file in "$binary" "$sources"; do
  digest="$(sha256sum <"$out/$file")"
  printf '%s' "${digest%% *}" >"$out/$file.sha256"
done
echo "$out/$binary"
