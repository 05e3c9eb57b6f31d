#!/usr/bin/env bash
# Builds the Windows modules against the project's own host layer, with the
# mingw-w64 cross compilers (Debian 12, as root):
#   build-windows/modules/<class name>.mxe64   every object, 64-bit, with libfftw3-3.dll beside them
#   build-windows/host/lyr-host.exe            the runner, with the host library liblyr_hostapi.dll
#   build-windows-i686/modules/<class name>.mxe every object, 32-bit (built and checked, not run)
# FFTW 3 (double precision) is cross-built from Debian's own source package once
# per architecture and kept in LYR_CACHE (default /var/cache/lyr) for later builds.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cache="${LYR_CACHE:-/var/cache/lyr}"
jobs="$(nproc)"

"$root/scripts/setup.sh" g++-mingw-w64-x86-64 g++-mingw-w64-i686 binutils-mingw-w64-x86-64 \
  binutils-mingw-w64-i686 wine wine64 dpkg-dev make

# Debian's source package of FFTW 3, fetched once into the cache; its folder is
# found by a glob afterwards.
fftw_source() {
  local src="$cache/src" configure
  "$root/scripts/debian-source.sh" fftw3 "$src" || exit 1
  configure="$(compgen -G "$src/fftw3-3.*/configure" | head -1)" || true
  [[ -n "$configure" ]] || { echo "no FFTW source (fftw3-3.*/configure) in $src" >&2; exit 1; }
  dirname "$configure"
}

# FFTW for one target, as a DLL with its import library and pkg-config file, in
# $cache/fftw-<version>-<arch>. The SIMD choices are Debian's own for the
# architecture, so that the planner picks the same codelets as the Linux build.
fftw_for() {
  local arch="$1" source version prefix work simd
  source="$(fftw_source)" || exit 1
  version="$(basename "$source")"
  prefix="$cache/${version/fftw3-/fftw-}-$arch"
  if [[ ! -f "$prefix/.complete" ]]; then
    case "$arch" in
      x86_64) simd="--enable-sse2 --enable-avx" ;;
      i686) simd="--enable-sse2" ;;
    esac
    work="$cache/work-$arch"
    rm -rf "$work" "$prefix"
    cp -a "$source" "$work"
    echo "building FFTW for $arch-w64-mingw32 (once; kept in $prefix)" >&2
    if ! (cd "$work" && ./configure -q --host="$arch-w64-mingw32" --prefix="$prefix" --enable-shared --disable-static \
        --disable-fortran --with-our-malloc $simd CFLAGS="-O2" >"$cache/fftw-$arch.log" 2>&1 &&
      make -j"$jobs" >>"$cache/fftw-$arch.log" 2>&1 && make install >>"$cache/fftw-$arch.log" 2>&1); then
      echo "the FFTW build for $arch failed; see $cache/fftw-$arch.log" >&2
      exit 1
    fi
    rm -rf "$work"
    touch "$prefix/.complete"
  fi
  echo "$prefix"
}

build_for() {
  local arch="$1" dir="$2" prefix
  prefix="$(fftw_for "$arch")" || exit 1
  PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig" cmake -S "$root" -B "$dir" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" -DLYR_MINGW_ARCH="$arch" \
    -DLYR_CROSS_PREFIX="$prefix" >/dev/null
  cmake --build "$dir" -j"$jobs"
}

build_for x86_64 "${BUILD_DIR:-$root/build-windows}"
build_for i686 "${BUILD_DIR_I686:-$root/build-windows-i686}"
