# lyr_sleef_library(<file variable> <name variable>): where SLEEF links lyr_dsp (the
# x86-64 decibels), the real file of its shared library and the name the loader
# asks for (its SONAME); both empty otherwise. Debian ships SLEEF as a shared
# library only, so the Pd library and the Python package carry this file beside
# their code, under that name, and find it through the run path $ORIGIN.
function(lyr_sleef_library file_var name_var)
  set(file "")
  set(name "")
  set(dsp_libraries "")
  if(TARGET lyr_dsp)
    get_target_property(dsp_libraries lyr_dsp LINK_LIBRARIES)
  endif()
  if("PkgConfig::SLEEF" IN_LIST dsp_libraries)
    find_library(sleef_library NAMES sleef NO_CACHE)
    get_filename_component(file ${sleef_library} REALPATH)
    execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${file} OUTPUT_VARIABLE dynamic)
    string(REGEX MATCH "SONAME +([^\n ]+)" _ "${dynamic}")
    set(name ${CMAKE_MATCH_1})
    if(NOT name)
      message(FATAL_ERROR "no SONAME in ${file}")
    endif()
  endif()
  set(${file_var} ${file} PARENT_SCOPE)
  set(${name_var} ${name} PARENT_SCOPE)
endfunction()

# SLEEF's licence, installed beside its library.
set(LYR_SLEEF_LICENSE /usr/share/doc/libsleef3/copyright)
