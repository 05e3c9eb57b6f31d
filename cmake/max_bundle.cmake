# The pieces of a macOS external for the host: its Info.plist, its PkgInfo and the
# linker flags that leave the host's API to be resolved when the host loads the
# bundle. All but the last work in script mode too (cmake -P), where
# cmake/tests/max_bundle_test.py runs them; lyr_max_bundle applies them to a target.

# lyr_max_api_functions(<variable> <header>...)
# Sets <variable> to the sorted names of the functions declared (declared, not
# defined) directly in the `namespace hostapi` blocks of the headers: the host API
# the bindings call. Comments, string literals and preprocessor lines are dropped
# first; both branches of a conditional are read.
function(lyr_max_api_functions variable)
  set(names "")
  foreach(header IN LISTS ARGN)
    file(READ "${header}" text)
    # Semicolons and brackets would split or join CMake list items: statement ends
    # become a token of their own, brackets (array bounds) are of no use here.
    string(REPLACE ";" "<sc>" text "${text}")
    string(REGEX REPLACE "[][]" " " text "${text}")
    string(REGEX REPLACE "\\\\\n" " " text "${text}")  # continued lines
    string(REGEX REPLACE "\"([^\"\\\\\n]|\\\\.)*\"|'([^'\\\\\n]|\\\\.)*'|//[^\n]*|/\\*([^*]|\\*+[^*/])*\\*+/"
           " " text "${text}")
    string(REGEX REPLACE "\n[ \t]*#[^\n]*" "\n" text "\n${text}")
    string(REGEX REPLACE "[ \t\r\n]+" " " text "${text}")
    string(REGEX REPLACE "([{}]|<sc>)" ";\\1;" tokens "${text}")
    # Walk the braces: a statement ending at the namespace's own depth is a
    # declaration; text before a brace (a definition, struct or enum) is dropped.
    set(depth 0)
    set(inside -1)  # the depth inside a namespace hostapi block, -1 outside one
    set(statement "")
    foreach(token IN LISTS tokens)
      if(token STREQUAL "{")
        if(inside EQUAL -1 AND statement MATCHES "^ *namespace hostapi *$")
          math(EXPR inside "${depth} + 1")
        endif()
        math(EXPR depth "${depth} + 1")
        set(statement "")
      elseif(token STREQUAL "}")
        math(EXPR depth "${depth} - 1")
        if(depth LESS inside)
          set(inside -1)
        endif()
        set(statement "")
      elseif(token STREQUAL "<sc>")
        if(depth EQUAL inside
           AND NOT statement MATCHES "^ *(typedef|using|return|friend|template|static_assert)[^A-Za-z0-9_]"
           AND statement MATCHES "^ *[A-Za-z_][A-Za-z0-9_:<>,*& ]*[ *&]([A-Za-z_][A-Za-z0-9_]*) ?\\(.*\\)[^()]*$")
          list(APPEND names ${CMAKE_MATCH_1})
        endif()
        set(statement "")
      else()
        string(APPEND statement "${token}")
      endif()
    endforeach()
  endforeach()
  if(NOT names)
    message(FATAL_ERROR "no function declared in a namespace hostapi block of ${ARGN}")
  endif()
  list(REMOVE_DUPLICATES names)
  list(SORT names)
  set(${variable} ${names} PARENT_SCOPE)
endfunction()

# lyr_max_undefined_flags(<variable> <header>...)
# One -Wl,-U,_<name> per host API function: the linker leaves each undefined,
# to be bound when the host loads the bundle (the host exports them).
function(lyr_max_undefined_flags variable)
  lyr_max_api_functions(names ${ARGN})
  list(TRANSFORM names PREPEND "-Wl,-U,_")
  set(${variable} ${names} PARENT_SCOPE)
endfunction()

# lyr_max_info_plist(<file> CLASS <class name> VERSION <version>)
# Writes a bundle's Info.plist: the host's package type iLaX and signature max2,
# the executable (the class name, as CMake names a bundle's binary), an identifier
# org.<class name> (a `~` becomes -tilde, other characters outside letters, digits,
# `.` and `-` a `-`, as identifiers allow) and the version in both version keys.
function(lyr_max_info_plist file)
  cmake_parse_arguments(P "" "CLASS;VERSION" "" ${ARGN})
  if(NOT P_CLASS OR NOT P_VERSION)
    message(FATAL_ERROR "lyr_max_info_plist: CLASS and VERSION are required")
  endif()
  string(REPLACE "~" "-tilde" id "${P_CLASS}")
  string(REGEX REPLACE "[^A-Za-z0-9.-]" "-" id "${id}")
  set(LYR_BUNDLE_IDENTIFIER "org.${id}")
  set(text "${P_CLASS}")
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  set(LYR_BUNDLE_EXECUTABLE "${text}")
  set(LYR_BUNDLE_VERSION "${P_VERSION}")
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/max_Info.plist.in "${file}" @ONLY)
endfunction()

# lyr_max_pkginfo(<file>)
# Writes a bundle's PkgInfo: the package type and creator, 8 bytes, no line end.
function(lyr_max_pkginfo file)
  file(WRITE "${file}" "iLaX????")
endfunction()

# lyr_max_bundle(<target> <class name>)
# Makes a module target the bundle <class name>.mxo: our Info.plist (CMake's own
# template would make it an application), Contents/PkgInfo, no run path (nothing
# it links is found through one), FFTW's static library, the audio framework for
# a signal object (a class name ending in ~), and a signature, made last.
# Set by cmake/max_sdk.cmake: LYR_MAX_AUDIO_LINK_OPTIONS, LYR_CODESIGN,
# LYR_CODESIGN_IDENTITY and LYR_CODESIGN_OPTIONS.
function(lyr_max_bundle target class_name)
  set(dir ${CMAKE_BINARY_DIR}/bundles)
  lyr_max_info_plist(${dir}/${class_name}/Info.plist CLASS "${class_name}" VERSION "${PROJECT_VERSION}")
  lyr_max_pkginfo(${dir}/PkgInfo)
  set_target_properties(${target} PROPERTIES BUNDLE TRUE BUNDLE_EXTENSION mxo
    MACOSX_BUNDLE_INFO_PLIST ${dir}/${class_name}/Info.plist
    XCODE_ATTRIBUTE_WRAPPER_EXTENSION mxo SKIP_BUILD_RPATH TRUE LYR_STATIC_FFTW TRUE)
  if(class_name MATCHES "~$")
    target_link_options(${target} PRIVATE ${LYR_MAX_AUDIO_LINK_OPTIONS})
  endif()
  set(identity "${LYR_CODESIGN_IDENTITY}")
  if(identity STREQUAL "")
    set(identity "-")  # ad hoc: enough for Apple silicon to load the bundle on this machine
  endif()
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy ${dir}/PkgInfo $<TARGET_BUNDLE_CONTENT_DIR:${target}>/PkgInfo
    COMMAND ${LYR_CODESIGN} --force --sign ${identity} ${LYR_CODESIGN_OPTIONS} $<TARGET_BUNDLE_DIR:${target}>
    VERBATIM)
endfunction()
