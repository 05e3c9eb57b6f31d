# Windows modules built with mingw-w64 carry the compiler's runtime inside them: the
# C++ runtime, libgcc and winpthread are linked statically, because the machines
# that load the modules have none of the compiler's DLLs (a module importing
# libstdc++-6.dll fails to load there with error 126). These options belong to the
# project, not to a toolchain file, so every mingw build gets them: the project's
# own Windows build and the SDK build, whichever toolchain file either uses.
# scripts/windows/check_modules.py fails on a module that imports one of those DLLs.
if(NOT MINGW)
  return()
endif()
add_link_options(-static-libgcc -static-libstdc++
                 "SHELL:-Wl,-Bstatic,--whole-archive -lwinpthread -Wl,--no-whole-archive,-Bdynamic")
# A DLL made by mingw's automatic export (the embedded host's library) must not
# export the runtime archives linked into it.
add_link_options("$<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,SHARED_LIBRARY>:LINKER:--exclude-libs,ALL>")
