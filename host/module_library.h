// Loading a module's shared library, the one place that differs between
// POSIX systems (dlopen) and Windows (LoadLibrary).
#pragma once

#include <filesystem>
#include <string>

namespace lyr::host {

// The file name ending of a module on this platform: ".so", ".mxe64" or ".mxe".
extern const char* const module_suffix;

// Opens the library, or gives null and the reason in `error`. On Windows the
// libraries a module needs are also looked for beside the module.
void* open_library(const std::filesystem::path& path, std::string& error);
// The address of an exported name, or null.
void* library_symbol(void* library, const char* name);
void close_library(void* library);

}  // namespace lyr::host
