# The build machine's version of the headers.
include(/usr/share/cmake/nlohmann_json/nlohmann_jsonConfigVersion.cmake)
