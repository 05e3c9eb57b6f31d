# Cross-compiling Windows modules with Debian's mingw-w64 compilers.
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake [-DLYR_MINGW_ARCH=i686] ...
# The posix thread flavour of the compilers is used: the win32 one of GCC 12 has
# no std::mutex. The C++ runtime and winpthread are linked statically, so a module
# needs no DLL of the compiler beside it.
set(LYR_MINGW_ARCH x86_64 CACHE STRING "x86_64 (.mxe64) or i686 (.mxe)")
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${LYR_MINGW_ARCH})
set(triple ${LYR_MINGW_ARCH}-w64-mingw32)
set(CMAKE_C_COMPILER ${triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triple}-g++-posix)
set(CMAKE_RC_COMPILER ${triple}-windres)
# Libraries built for the target outside the compiler's tree (FFTW) are found
# under LYR_CROSS_PREFIX. By default: the prefix whose pkg-config folder
# PKG_CONFIG_LIBDIR names, else the FFTW that scripts/build-windows.sh keeps in
# LYR_CACHE (/var/cache/lyr unless set).
if(DEFINED ENV{PKG_CONFIG_LIBDIR} AND NOT "$ENV{PKG_CONFIG_LIBDIR}" STREQUAL "")
  string(REPLACE ":" ";" lyr_pc_dirs "$ENV{PKG_CONFIG_LIBDIR}")
  list(GET lyr_pc_dirs 0 lyr_pc_dir)
  get_filename_component(lyr_cross_default "${lyr_pc_dir}/../.." ABSOLUTE)
else()
  if(DEFINED ENV{LYR_CACHE} AND NOT "$ENV{LYR_CACHE}" STREQUAL "")
    set(lyr_cache "$ENV{LYR_CACHE}")
  else()
    set(lyr_cache /var/cache/lyr)
  endif()
  file(GLOB lyr_found LIST_DIRECTORIES true "${lyr_cache}/fftw-3.*-${LYR_MINGW_ARCH}")
  set(lyr_cross_default "")
  if(lyr_found)
    list(SORT lyr_found)
    list(GET lyr_found -1 lyr_cross_default)
  endif()
endif()
set(LYR_CROSS_PREFIX "" CACHE PATH "Prefix of libraries built for the target")
if(NOT LYR_CROSS_PREFIX AND lyr_cross_default)
  set(LYR_CROSS_PREFIX "${lyr_cross_default}" CACHE PATH "Prefix of libraries built for the target" FORCE)
endif()
set(CMAKE_FIND_ROOT_PATH /usr/${triple} ${LYR_CROSS_PREFIX})
# pkg-config looks at the target's files only, never at the build machine's.
set(ENV{PKG_CONFIG_LIBDIR} "${LYR_CROSS_PREFIX}/lib/pkgconfig:/usr/${triple}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
# Test programs run under Wine (ctest, and GoogleTest's discovery of the tests).
find_program(LYR_WINE wine)
if(LYR_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${LYR_WINE})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(static_runtime "-static-libgcc -static-libstdc++ -Wl,-Bstatic,--whole-archive -lwinpthread -Wl,--no-whole-archive,-Bdynamic")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${static_runtime}")
# The host library exports its own functions by mingw's automatic export; the
# runtime archives linked into it must not be exported with them.
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${static_runtime} -Wl,--exclude-libs,ALL")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "${static_runtime}")
# Header-only libraries come from the build machine (cmake/cross/<name>/).
set(nlohmann_json_DIR ${CMAKE_CURRENT_LIST_DIR}/cross/nlohmann_json CACHE PATH "")
