include(GoogleTest)

# The module file name ending: the host's own on Windows (.mxe64 for 64-bit,
# .mxe for 32-bit) and macOS (.mxo bundles); .so for the embedded host elsewhere.
if(WIN32)
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(LYR_MODULE_SUFFIX ".mxe64")
  else()
    set(LYR_MODULE_SUFFIX ".mxe")
  endif()
elseif(APPLE AND LYR_MAX_SDK)
  set(LYR_MODULE_SUFFIX "")  # a bundle: the extension is the bundle's
else()
  set(LYR_MODULE_SUFFIX ".so")
endif()

# Gives a module target the host's file name, folder and platform settings.
function(lyr_module_properties target class_name)
  set_target_properties(${target} PROPERTIES
    PREFIX "" SUFFIX "${LYR_MODULE_SUFFIX}" OUTPUT_NAME "${class_name}"
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  if(APPLE AND LYR_MAX_SDK)
    lyr_max_bundle(${target} "${class_name}")  # <class name>.mxo (cmake/max_bundle.cmake)
  elseif(NOT WIN32 AND NOT LYR_SANITIZE)
    target_link_options(${target} PRIVATE -Wl,--no-undefined)
  endif()
endfunction()

# GCC 12 takes `"literal" + std::string` for an overlapping memcpy inside
# char_traits.h (a false -Wrestrict, fixed in GCC 13): silenced on the units
# named, where it arises, so that every other warning stays visible.
function(lyr_no_false_restrict_warning)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    set_property(SOURCE ${ARGN} APPEND PROPERTY COMPILE_OPTIONS -Wno-restrict)
  endif()
endfunction()

# Tests that drive the runner run against the Linux build's outputs in a Windows build.
if(WIN32 AND LYR_BUILD_TESTS)
  set(LYR_LINUX_BUILD ${CMAKE_SOURCE_DIR}/build CACHE PATH "The Linux build whose lyr-host the Windows runs are held against")
endif()

# lyr_host_test(NAME <name> SCRIPT <python script> [ARGS <arguments>...])
# A python test that drives the runner: `python SCRIPT HOST ARGS...`. In a
# Windows build HOST is scripts/windows/wine_host.py, which runs lyr-host.exe
# under Wine and the Linux build's lyr-host on the same input, and fails the run
# where the two outputs differ beyond single-precision rounding.
function(lyr_host_test)
  cmake_parse_arguments(T "" "NAME;SCRIPT" "ARGS" ${ARGN})
  if(WIN32)
    add_test(NAME ${T_NAME} COMMAND ${LYR_PYTHON} ${T_SCRIPT} ${CMAKE_SOURCE_DIR}/scripts/windows/wine_host.py ${T_ARGS}
      WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
    set_tests_properties(${T_NAME} PROPERTIES TIMEOUT 1200 ENVIRONMENT
      "LYR_WINE_HOST=$<TARGET_FILE:lyr-host>;LYR_LINUX_HOST=${LYR_LINUX_BUILD}/host/lyr-host;LYR_WINDOWS_BUILD=${CMAKE_BINARY_DIR};LYR_LINUX_BUILD=${LYR_LINUX_BUILD};LYR_COMPARE_LOG=${CMAKE_BINARY_DIR}/compare.jsonl;LYR_TEST_NAME=${T_NAME}")
  else()
    add_test(NAME ${T_NAME} COMMAND ${LYR_PYTHON} ${T_SCRIPT} $<TARGET_FILE:lyr-host> ${T_ARGS})
  endif()
endfunction()

# lyr_generated_test(<name> <script>): a test of the package's generated files (help
# patchers, reference pages, examples): `python SCRIPT HOST BUILD_DIR` as lyr_host_test
# runs it, with the generators' package tools/lyrgen on the module path.
function(lyr_generated_test name script)
  lyr_host_test(NAME ${name} SCRIPT ${script} ARGS ${CMAKE_BINARY_DIR})
  set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT "PYTHONPATH=${CMAKE_SOURCE_DIR}/tools")
endfunction()

# lyr_host_mode_tests(<test name> <class name> <script>)
# An object's test script again in the runner's other modes (Linux builds):
# with 64-bit atoms (<test name>.atoms64), and for a signal class with its output
# held, line for line and sample for sample, against the wrapped 32-bit chain's
# (<test name>.chain32).
function(lyr_host_mode_tests name class_name script)
  if(WIN32)
    return()
  endif()
  set(mode_host ${CMAKE_SOURCE_DIR}/host/tests/mode_host.py)
  set(env "LYR_CLASS_LIST=${LYR_CLASS_LIST}" "LYR_MODE_HOST=$<TARGET_FILE:lyr-host>")
  # LYR_ATOMS tells a script whose expectation depends on it (a value an object
  # takes as a double) which atoms the host hands over.
  add_test(NAME ${name}.atoms64 COMMAND ${LYR_PYTHON} ${script} ${mode_host} ${LYR_MODULE_DIR})
  set_tests_properties(${name}.atoms64 PROPERTIES ENVIRONMENT "${env};LYR_MODE_ARGS=--atoms 64;LYR_ATOMS=64")
  if(class_name MATCHES "~$")
    add_test(NAME ${name}.chain32 COMMAND ${LYR_PYTHON} ${script} ${mode_host} ${LYR_MODULE_DIR})
    set_tests_properties(${name}.chain32 PROPERTIES ENVIRONMENT "${env};LYR_MODE_COMPARE_ARGS=--chain 32")
  endif()
endfunction()

# lyr_object(STEM <stem> CLASS <class name>
#            CORE <sources>       # the computation core: no host type, builds alone
#            BINDING <sources>    # the host binding with its entry points
#            [LIBS <libraries>]   # what the core links against (FFTW, ...)
#            [TESTS <sources>]    # gtest sources; linked with the core and the embedded host
#            [TEST_LIBS <libs>]   # further libraries for the gtest executable
#            [PYTESTS <scripts>]) # python oracle tests, run with the runner and module folder as arguments
#
# Builds lyr_core_<stem>, the module <class name> in the module folder (installed
# into the Max package's externals/), and, where tests are built, the tests.
function(lyr_object)
  cmake_parse_arguments(O "" "STEM;CLASS" "CORE;BINDING;LIBS;TESTS;TEST_LIBS;PYTESTS" ${ARGN})
  set_property(GLOBAL APPEND PROPERTY LYR_CLASSES "${O_CLASS}")
  set_property(GLOBAL APPEND PROPERTY LYR_OBJECT_ENTRIES
    "{\"class\": \"${O_CLASS}\", \"stem\": \"${O_STEM}\", \"folder\": \"${CMAKE_CURRENT_SOURCE_DIR}\"}")
  set(core lyr_core_${O_STEM})
  add_library(${core} STATIC ${O_CORE})
  target_include_directories(${core} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/frame/core)
  target_link_libraries(${core} PUBLIC ${O_LIBS})
  set_target_properties(${core} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)

  set(module lyr_module_${O_STEM})
  add_library(${module} MODULE ${O_BINDING})
  target_link_libraries(${module} PRIVATE ${core} lyr_frame)
  lyr_module_properties(${module} "${O_CLASS}")
  set_target_properties(${module} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${LYR_MODULE_DIR})
  add_dependencies(lyr_modules ${module})
  if(COMMAND lyr_pd_external)  # the same binding as a Pure Data external
    list(TRANSFORM O_BINDING PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ OUTPUT_VARIABLE pd_binding)
    lyr_pd_external(${O_STEM} ${O_CLASS} ${pd_binding})
    list(TRANSFORM O_PYTESTS PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ OUTPUT_VARIABLE pd_scripts)
    lyr_pd_script_tests(${O_STEM} ${pd_scripts})
  endif()
  if(WIN32 OR APPLE)  # the host runs there only: elsewhere the package holds no modules
    install(TARGETS ${module} LIBRARY DESTINATION ${LYR_INSTALL_MAX_DIR}/externals COMPONENT max
                              BUNDLE DESTINATION ${LYR_INSTALL_MAX_DIR}/externals COMPONENT max)
  endif()

  if(NOT LYR_BUILD_TESTS)
    return()
  endif()
  if(O_TESTS)
    set(test lyr_test_${O_STEM})
    add_executable(${test} ${O_TESTS})
    target_link_libraries(${test} PRIVATE ${core} lyr_embedded_host GTest::gtest_main ${O_TEST_LIBS})
    add_dependencies(${test} ${module})
    gtest_discover_tests(${test} DISCOVERY_MODE PRE_TEST
      PROPERTIES ENVIRONMENT "LYR_MODULE_DIR=${LYR_MODULE_DIR};LYR_HOST=$<TARGET_FILE:lyr-host>")
  endif()
  foreach(script IN LISTS O_PYTESTS)
    get_filename_component(name ${script} NAME_WE)
    lyr_host_test(NAME ${O_STEM}.${name} SCRIPT ${CMAKE_CURRENT_SOURCE_DIR}/${script} ARGS ${LYR_MODULE_DIR})
    lyr_host_mode_tests(${O_STEM}.${name} "${O_CLASS}" ${CMAKE_CURRENT_SOURCE_DIR}/${script})
  endforeach()
endfunction()

# The macOS bundles of the SDK mode, checked where they cannot be built: the
# functions that write their files, and the build the SDK mode configures for
# macOS (cmake/tests/max_bundle_test.py). Its host calls are held against the
# Linux modules' imports.
if(LYR_BUILD_TESTS AND NOT WIN32 AND NOT CMAKE_CROSSCOMPILING)
  add_test(NAME max.macos_bundle COMMAND ${LYR_PYTHON} ${CMAKE_SOURCE_DIR}/cmake/tests/max_bundle_test.py ${LYR_MODULE_DIR})
endif()

# lyr_add_objects(): adds objects/<name> for every name of LYR_OBJECTS that
# LYR_SKIP_OBJECTS does not name, in the list's order, then writes the build's
# lists of what they made:
#   classes.txt   the class names, one a line (LYR_CLASS_LIST), which tests, tools
#                 and scripts read;
#   objects.json  each class with its stem and its source folder, for the
#                 generators of the package's files (tools/lyrgen).
# The folders are found (objects/*/CMakeLists.txt), and the configure stops on a
# name of either list without its folder, a folder LYR_OBJECTS does not name, or
# a name given twice.
function(lyr_add_objects)
  file(GLOB found CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/objects ${CMAKE_SOURCE_DIR}/objects/*/CMakeLists.txt)
  list(TRANSFORM found REPLACE "/CMakeLists.txt$" "")
  list(SORT found)
  list(JOIN found " " found_text)
  foreach(list_name IN ITEMS LYR_OBJECTS LYR_SKIP_OBJECTS)
    foreach(name IN LISTS ${list_name})
      if(NOT name IN_LIST found)
        message(FATAL_ERROR "${list_name} names \"${name}\", which has no folder objects/${name} with a "
                            "CMakeLists.txt. The objects are: ${found_text}")
      endif()
    endforeach()
  endforeach()
  set(listed ${LYR_OBJECTS})
  list(REMOVE_DUPLICATES listed)
  if(NOT listed STREQUAL LYR_OBJECTS)
    message(FATAL_ERROR "LYR_OBJECTS names an object twice: ${LYR_OBJECTS}")
  endif()
  foreach(name IN LISTS found)
    if(NOT name IN_LIST LYR_OBJECTS)
      message(FATAL_ERROR "objects/${name} is not in LYR_OBJECTS (the top-level CMakeLists.txt): add \"${name}\" "
                          "to the list (and to LYR_SKIP_OBJECTS to leave it out of a build)")
    endif()
  endforeach()
  foreach(name IN LISTS LYR_OBJECTS)
    if(NOT name IN_LIST LYR_SKIP_OBJECTS)
      add_subdirectory(${CMAKE_SOURCE_DIR}/objects/${name} ${CMAKE_BINARY_DIR}/objects/${name})
    endif()
  endforeach()

  get_property(classes GLOBAL PROPERTY LYR_CLASSES)
  list(JOIN classes "\n" classes_text)
  file(GENERATE OUTPUT ${LYR_CLASS_LIST} CONTENT "${classes_text}\n")
  get_property(entries GLOBAL PROPERTY LYR_OBJECT_ENTRIES)
  list(JOIN entries ",\n  " entries_text)
  file(GENERATE OUTPUT ${LYR_OBJECT_LIST} CONTENT "[\n  ${entries_text}\n]\n")
endfunction()
