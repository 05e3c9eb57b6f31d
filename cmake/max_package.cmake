# The Max package, laid out by `cmake --install <build> --component max` in
# ${LYR_INSTALL_MAX_DIR} under the prefix: package-info.json, README, LICENSE,
# externals/ (the modules, installed by lyr_object), support/ (FFTW, where the
# modules need its library beside them: Windows), help/, docs/ and examples/.
set(pkg ${LYR_INSTALL_MAX_DIR})
configure_file(${CMAKE_SOURCE_DIR}/package/package-info.json.in ${CMAKE_BINARY_DIR}/package-info.json @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/package-info.json ${CMAKE_SOURCE_DIR}/package/README.md ${CMAKE_SOURCE_DIR}/LICENSE
        DESTINATION ${pkg} COMPONENT max)
install(DIRECTORY DESTINATION ${pkg}/help COMPONENT max)
install(DIRECTORY DESTINATION ${pkg}/docs COMPONENT max)
install(DIRECTORY DESTINATION ${pkg}/examples COMPONENT max)

# On Windows the FFTW library goes beside the built modules (the embedded host
# loads them with their own folder searched first) and into support/, the folder
# the host searches for a package's libraries.
if(WIN32)
  find_file(LYR_FFTW_DLL NAMES libfftw3-3.dll HINTS ${FFTW3_PREFIX}/bin NO_CACHE REQUIRED NO_CMAKE_FIND_ROOT_PATH)
  file(COPY ${LYR_FFTW_DLL} DESTINATION ${LYR_MODULE_DIR})
  install(FILES ${LYR_FFTW_DLL} DESTINATION ${pkg}/support COMPONENT max)
endif()
