# nlohmann_json for a cross build: the library is headers only, so the build
# machine's copy serves, seen through a folder that holds nothing else (the build
# machine's /usr/include must never reach the cross compiler).
set(_lyr_json_include ${CMAKE_BINARY_DIR}/cross-include)
file(MAKE_DIRECTORY ${_lyr_json_include})
file(CREATE_LINK /usr/include/nlohmann ${_lyr_json_include}/nlohmann SYMBOLIC)
if(NOT TARGET nlohmann_json::nlohmann_json)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${_lyr_json_include})
endif()
