# Cross-building for 64-bit ARM Linux (Raspberry Pi class boards) with Debian's
# cross compilers and the arm64 libraries of a multiarch system:
#   dpkg --add-architecture arm64; apt-get install g++-aarch64-linux-gnu libfftw3-dev:arm64
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake ...
# Headers that are the same for every architecture (m_pd.h, nlohmann_json) come from
# /usr/include; libraries from /usr/lib/aarch64-linux-gnu. Programs built for the
# target run under qemu-user.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(triple aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${triple}-gcc)
set(CMAKE_CXX_COMPILER ${triple}-g++)
set(CMAKE_STRIP ${triple}-strip CACHE FILEPATH "")
set(CMAKE_OBJDUMP ${triple}-objdump CACHE FILEPATH "")
set(CMAKE_LIBRARY_ARCHITECTURE ${triple})
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
# pkg-config answers with the target's .pc files only.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${triple}/pkgconfig:/usr/share/pkgconfig)
