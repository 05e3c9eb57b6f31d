# Building the modules against the host's own SDK (cmake -DLYR_MAX_SDK=<folder
# holding c74support/>): the target lyr_hostapi stands for the SDK's headers and
# import libraries, so the frame and every binding build unchanged. Only the
# modules are built: no embedded host, tests or benchmarks.
set(sdk ${LYR_MAX_SDK}/c74support)
if(NOT EXISTS ${sdk}/max-includes/ext.h)
  message(FATAL_ERROR "LYR_MAX_SDK=${LYR_MAX_SDK} does not hold c74support/max-includes/ext.h")
endif()
# The perform routines take 32-bit samples. The SDK's sample type follows its
# macro MSP64 (64-bit samples unless MSP64 is defined as 0 before its headers are
# read), so it is defined here for every source; a build that gets 64-bit samples
# anyway stops at a static_assert in frame/host_api.h.
set(LYR_MAX_SDK_SAMPLES_DEFINE "MSP64=0" CACHE STRING "Definition that selects the SDK's 32-bit t_sample")

add_library(lyr_hostapi INTERFACE)
target_include_directories(lyr_hostapi INTERFACE ${sdk}/max-includes ${sdk}/msp-includes ${CMAKE_SOURCE_DIR}/frame)
target_compile_definitions(lyr_hostapi INTERFACE LYR_MAX_SDK ${LYR_MAX_SDK_SAMPLES_DEFINE})
if(WIN32)
  target_compile_definitions(lyr_hostapi INTERFACE WIN_VERSION _CRT_SECURE_NO_WARNINGS)
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(libs ${sdk}/max-includes/x64/MaxAPI.lib ${sdk}/msp-includes/x64/MaxAudio.lib)
  else()
    set(libs ${sdk}/max-includes/MaxAPI.lib ${sdk}/msp-includes/MaxAudio.lib)
  endif()
  target_link_libraries(lyr_hostapi INTERFACE ${libs})
elseif(APPLE)
  # Bundles as the SDK's own scripts make them (cmake/max_bundle.cmake, applied by
  # lyr_module_properties): the host's API left undefined, to be bound when the
  # host loads the bundle, one -U per function frame/host_api.h and
  # frame/module_frame.h declare (re-read when either changes); the signal objects
  # linked against the SDK's audio framework; FFTW linked statically; signed.
  include(${CMAKE_CURRENT_LIST_DIR}/max_bundle.cmake)
  target_compile_definitions(lyr_hostapi INTERFACE MAC_VERSION)
  set(api_headers ${CMAKE_SOURCE_DIR}/frame/host_api.h ${CMAKE_SOURCE_DIR}/frame/module_frame.h)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${api_headers})
  lyr_max_undefined_flags(undefined ${api_headers})
  target_link_options(lyr_hostapi INTERFACE ${undefined})
  set(LYR_MAX_AUDIO_LINK_OPTIONS -F${sdk}/msp-includes "SHELL:-framework MaxAudioAPI")

  # Both architectures of current Macs unless the user names others. Apple silicon
  # needs macOS 11 at least, which is also the default; the modules' library calls
  # are all available there.
  if(NOT CMAKE_OSX_ARCHITECTURES)
    set(CMAKE_OSX_ARCHITECTURES "arm64;x86_64" CACHE STRING "Architectures of the bundles" FORCE)
  endif()
  if(NOT CMAKE_OSX_DEPLOYMENT_TARGET)
    set(CMAKE_OSX_DEPLOYMENT_TARGET 11.0 CACHE STRING "Oldest macOS the bundles load on" FORCE)
  endif()
  if("arm64" IN_LIST CMAKE_OSX_ARCHITECTURES AND CMAKE_OSX_DEPLOYMENT_TARGET VERSION_LESS 11.0)
    message(FATAL_ERROR "CMAKE_OSX_DEPLOYMENT_TARGET=${CMAKE_OSX_DEPLOYMENT_TARGET}: arm64 needs macOS 11.0 at least")
  endif()

  # FFTW's static library, holding every architecture built: a package manager's
  # is one architecture (the README shows how to join two with lipo).
  if(NOT LYR_FFTW3_STATIC)
    message(FATAL_ERROR "no static FFTW (libfftw3.a) beside the one pkg-config finds in ${FFTW3_LIBRARY_DIRS} "
                        "(the README's \"Building for Max\" shows how to build one for both architectures)")
  endif()
  find_program(LYR_LIPO lipo)
  if(LYR_LIPO)
    execute_process(COMMAND ${LYR_LIPO} ${LYR_FFTW3_STATIC} -verify_arch ${CMAKE_OSX_ARCHITECTURES}
                    RESULT_VARIABLE missing OUTPUT_QUIET ERROR_QUIET)
    if(missing)
      message(FATAL_ERROR "${LYR_FFTW3_STATIC} does not hold every architecture of ${CMAKE_OSX_ARCHITECTURES} "
                          "(the README's \"Building for Max\" shows how to join two with lipo)")
    endif()
  endif()

  # A signature: ad hoc ("-") unless an identity is named.
  set(LYR_CODESIGN_IDENTITY "-" CACHE STRING "Identity codesign signs the bundles with; - (or empty) signs ad hoc")
  set(LYR_CODESIGN_OPTIONS "" CACHE STRING "Further codesign options, such as --timestamp")
  find_program(LYR_CODESIGN codesign REQUIRED)
else()
  message(FATAL_ERROR "the host's SDK builds modules for Windows and macOS only")
endif()
