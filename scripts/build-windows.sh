#!/usr/bin/env bash
# Builds the Windows trees (presets windows-x64 and windows-i686) against the
# project's own host layer, with the mingw-w64 cross compilers (Debian 12, as root):
#   build-windows/modules/<class name>.mxe64   every object, 64-bit, with libfftw3-3.dll beside them
#   build-windows/host/lyr-host.exe            the runner, with the host library liblyr_hostapi.dll,
#                                              and the tests (ctest --preset windows-x64 runs them under Wine)
#   build-windows-i686/modules/<class name>.mxe every object, 32-bit (built and checked, not run)
# FFTW 3 (double precision) is cross-built from Debian's own source package once
# per architecture and kept in LYR_CACHE (default /var/cache/lyr) for later builds.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cache="${LYR_CACHE:-/var/cache/lyr}"
jobs="$(nproc)"

"$root/scripts/setup.sh" g++-mingw-w64-x86-64 g++-mingw-w64-i686 binutils-mingw-w64-x86-64 \
  binutils-mingw-w64-i686 wine wine64 dpkg-dev make libgtest-dev

# Debian's source package of FFTW 3, fetched once into the cache; its folder is
# found by a glob afterwards.
fftw_source() {
  local src="$cache/src" configure
  "$root/scripts/debian-source.sh" fftw3 "$src" || exit 1
  configure="$(compgen -G "$src/fftw3-3.*/configure" | head -1)" || true
  [[ -n "$configure" ]] || { echo "no FFTW source (fftw3-3.*/configure) in $src" >&2; exit 1; }
  dirname "$configure"
}

# FFTW for one target, as a DLL with its import library, header and pkg-config
# file, in $cache/fftw-<version>-<arch>, where the toolchain file finds it. The
# SIMD choices are Debian's own for the architecture, so that the planner picks
# the same codelets as the Linux build. Only the library is built: FFTW's tests,
# benchmarks and tools are not needed here.
fftw_for() {
  local arch="$1" source version prefix work simd log
  source="$(fftw_source)" || exit 1
  version="$(basename "$source")"
  prefix="$cache/${version/fftw3-/fftw-}-$arch"
  [[ -f "$prefix/.complete" ]] && return 0
  case "$arch" in
    x86_64) simd="--enable-sse2 --enable-avx" ;;
    i686) simd="--enable-sse2" ;;
  esac
  work="$cache/work-$arch" log="$cache/fftw-$arch.log"
  rm -rf "$work" "$prefix"
  cp -a "$source" "$work"
  echo "building FFTW for $arch-w64-mingw32 (once; kept in $prefix)"
  step() {
    "$@" >>"$log" 2>&1 || { echo "the FFTW build for $arch failed at: $*; see $log" >&2; exit 1; }
  }
  : >"$log"
  cd "$work"
  step ./configure -q --host="$arch-w64-mingw32" --prefix="$prefix" --enable-shared --disable-static \
    --disable-fortran --disable-doc --with-our-malloc $simd CFLAGS="-O2"
  for dir in support kernel simd-support dft rdft reodft api; do step make -j"$jobs" -C "$dir"; done
  step make -j"$jobs" libfftw3.la
  step make install-libLTLIBRARIES install-pkgconfigDATA
  step make -C api install-includeHEADERS
  cd "$root"
  rm -rf "$work"
  touch "$prefix/.complete"
}

fftw_for x86_64
fftw_for i686
for preset in windows-x64 windows-i686; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
done
