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
  # Untested here: .mxo bundles linked against the SDK's frameworks, both architectures.
  target_compile_definitions(lyr_hostapi INTERFACE MAC_VERSION)
  set(CMAKE_OSX_ARCHITECTURES "x86_64;arm64" CACHE STRING "" FORCE)
  target_link_options(lyr_hostapi INTERFACE -F${sdk}/max-includes -F${sdk}/msp-includes
                      "SHELL:-framework MaxAPI" "SHELL:-framework MaxAudioAPI")
else()
  message(FATAL_ERROR "the host's SDK builds modules for Windows and macOS only")
endif()
