# Cross-compiling Windows modules with Debian's mingw-w64 compilers.
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake [-DLYR_MINGW_ARCH=i686] ...
# The posix thread flavour of the compilers is used: the win32 one of GCC 12 has
# no std::mutex. The compiler's runtime is linked statically by the project itself
# (cmake/mingw_static_runtime.cmake), whatever the toolchain file.
set(LYR_MINGW_ARCH x86_64 CACHE STRING "x86_64 (.mxe64) or i686 (.mxe)")
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${LYR_MINGW_ARCH})
set(triple ${LYR_MINGW_ARCH}-w64-mingw32)
set(CMAKE_C_COMPILER ${triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triple}-g++-posix)
set(CMAKE_RC_COMPILER ${triple}-windres)
# Libraries built for the target outside the compiler's tree (FFTW) are found
# under LYR_CROSS_PREFIX, through their pkg-config files. Unless PKG_CONFIG_LIBDIR
# names them (the project then adds pkg-config's prefix to the find roots, see
# cmake/cross_pkg_prefix.cmake), the prefix is the FFTW that
# scripts/build-windows.sh keeps in LYR_CACHE (/var/cache/lyr unless set).
set(LYR_CROSS_PREFIX "" CACHE PATH "Prefix of libraries built for the target")
if(NOT DEFINED ENV{PKG_CONFIG_LIBDIR} OR "$ENV{PKG_CONFIG_LIBDIR}" STREQUAL "")
  if(NOT LYR_CROSS_PREFIX)
    if(DEFINED ENV{LYR_CACHE} AND NOT "$ENV{LYR_CACHE}" STREQUAL "")
      set(lyr_cache "$ENV{LYR_CACHE}")
    else()
      set(lyr_cache /var/cache/lyr)
    endif()
    file(GLOB lyr_found LIST_DIRECTORIES true "${lyr_cache}/fftw-3.*-${LYR_MINGW_ARCH}")
    if(lyr_found)
      list(SORT lyr_found)
      list(GET lyr_found -1 lyr_found)
      set(LYR_CROSS_PREFIX "${lyr_found}" CACHE PATH "Prefix of libraries built for the target" FORCE)
    endif()
  endif()
  # pkg-config looks at the target's files only, never at the build machine's.
  set(ENV{PKG_CONFIG_LIBDIR} "${LYR_CROSS_PREFIX}/lib/pkgconfig:/usr/${triple}/lib/pkgconfig")
  set(ENV{PKG_CONFIG_PATH} "")
endif()
set(CMAKE_FIND_ROOT_PATH /usr/${triple} ${LYR_CROSS_PREFIX})
# Test programs run under Wine (ctest, and GoogleTest's discovery of the tests).
find_program(LYR_WINE wine)
if(LYR_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${LYR_WINE})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Header-only libraries come from the build machine (cmake/cross/<name>/).
set(nlohmann_json_DIR ${CMAKE_CURRENT_LIST_DIR}/cross/nlohmann_json CACHE PATH "")
