# In a cross build, libraries are searched only under the find roots
# (CMAKE_FIND_ROOT_PATH), so a library that pkg-config finds outside them, such as
# FFTW cross-built into LYR_CACHE and named by PKG_CONFIG_LIBDIR alone, would link
# as a bare -lfftw3 that the linker cannot find. Its pkg-config prefix joins the roots.
function(lyr_cross_pkg_prefix package)
  if(NOT CMAKE_CROSSCOMPILING)
    return()
  endif()
  execute_process(COMMAND ${PKG_CONFIG_EXECUTABLE} --variable=prefix ${package}
                  OUTPUT_VARIABLE prefix OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed ERROR_QUIET)
  if(NOT failed AND IS_DIRECTORY "${prefix}" AND NOT prefix IN_LIST CMAKE_FIND_ROOT_PATH)
    list(APPEND CMAKE_FIND_ROOT_PATH ${prefix})
    set(CMAKE_FIND_ROOT_PATH ${CMAKE_FIND_ROOT_PATH} PARENT_SCOPE)
  endif()
endfunction()
