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
# under LYR_CROSS_PREFIX.
set(LYR_CROSS_PREFIX "" CACHE PATH "Prefix of libraries built for the target")
set(CMAKE_FIND_ROOT_PATH /usr/${triple} ${LYR_CROSS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Header-only libraries come from the build machine (cmake/cross/<name>/).
set(nlohmann_json_DIR ${CMAKE_CURRENT_LIST_DIR}/cross/nlohmann_json CACHE PATH "")
