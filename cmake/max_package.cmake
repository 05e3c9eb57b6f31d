# The Max package, laid out by `cmake --install <build> --component max` in
# ${LYR_INSTALL_MAX_DIR} under the prefix: package-info.json, README, LICENSE,
# externals/ (the modules, installed by lyr_object), support/ (FFTW, where the
# modules need its library beside them: Windows), help/, docs/, examples/ and
# extras/ (the overview patcher of the Extras menu).
set(pkg ${LYR_INSTALL_MAX_DIR})
# package-info.json names only the platforms whose Max modules the package holds:
# those of an SDK build. Modules built against the project's own layer load only
# into lyr-host, so that package claims no platform and its README says so.
set(description "Analysis and data objects: list statistics, spectrum and spectral centroid, distance matching, running average, smoothing, random lists and the normal density.")
if(LYR_MAX_SDK AND WIN32)
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(platform x64)
  else()
    set(platform x86)
  endif()
  set(LYR_PACKAGE_OS "{\n\t\t\"windows\" : {\n\t\t\t\"platform\" : [ \"${platform}\" ],\n\t\t\t\"min_version\" : \"none\"\n\t\t}\n\t}")
  set(LYR_PACKAGE_NOTE "")
elseif(LYR_MAX_SDK AND APPLE)
  # The platforms of the bundles' architectures, by the host's names for them.
  set(platforms "")
  foreach(arch IN LISTS CMAKE_OSX_ARCHITECTURES)
    if(arch STREQUAL "x86_64")
      list(APPEND platforms "\"x64\"")
    elseif(arch STREQUAL "arm64")
      list(APPEND platforms "\"aarch64\"")
    endif()
  endforeach()
  list(JOIN platforms ", " platforms)
  set(LYR_PACKAGE_OS "{\n\t\t\"macintosh\" : {\n\t\t\t\"platform\" : [ ${platforms} ],\n\t\t\t\"min_version\" : \"none\"\n\t\t}\n\t}")
  set(LYR_PACKAGE_NOTE "")
else()
  set(LYR_PACKAGE_OS "{}")
  string(APPEND description " This copy holds no Max modules: it is for lyr-host only.")
  set(LYR_PACKAGE_NOTE "**This copy is for `lyr-host` only, not for Max.** It was built against the project's own
host layer: its modules (if any) load only into `lyr-host`, the project's embedded host.
The package for Max is built against the Max SDK (see the project's README, \"Building for
Max\").

")
endif()
set(LYR_PACKAGE_DESCRIPTION "${description}")
configure_file(${CMAKE_SOURCE_DIR}/package/package-info.json.in ${CMAKE_BINARY_DIR}/package-info.json @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/package/README.md ${CMAKE_BINARY_DIR}/package-README.md @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/package-info.json ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${pkg} COMPONENT max)
install(FILES ${CMAKE_BINARY_DIR}/package-README.md DESTINATION ${pkg} RENAME README.md COMPONENT max)
install(DIRECTORY DESTINATION ${pkg}/help COMPONENT max)
install(DIRECTORY DESTINATION ${pkg}/docs COMPONENT max)

# On Windows the FFTW library goes beside the built modules (the embedded host
# loads them with their own folder searched first) and into support/, the folder
# the host searches for a package's libraries.
if(WIN32)
  find_file(LYR_FFTW_DLL NAMES libfftw3-3.dll HINTS ${FFTW3_PREFIX}/bin NO_CACHE REQUIRED NO_CMAKE_FIND_ROOT_PATH)
  file(COPY ${LYR_FFTW_DLL} DESTINATION ${LYR_MODULE_DIR})
  install(FILES ${LYR_FFTW_DLL} DESTINATION ${pkg}/support COMPONENT max)
endif()
