#include "module_library.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace lyr::host {

#if defined(_WIN32)

const char* const module_suffix = sizeof(void*) == 8 ? ".mxe64" : ".mxe";

void* open_library(const std::filesystem::path& path, std::string& error) {
    // An absolute path with the altered search order: the module's own folder is
    // searched first for the libraries it needs (FFTW ships beside the modules).
    const std::filesystem::path full = std::filesystem::absolute(path);
    HMODULE library = LoadLibraryExW(full.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!library) error = "Windows error " + std::to_string(GetLastError());
    return reinterpret_cast<void*>(library);
}

void* library_symbol(void* library, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}

void close_library(void* library) { FreeLibrary(static_cast<HMODULE>(library)); }

#else

const char* const module_suffix = ".so";

void* open_library(const std::filesystem::path& path, std::string& error) {
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) error = dlerror();
    return library;
}

void* library_symbol(void* library, const char* name) { return dlsym(library, name); }

void close_library(void* library) { dlclose(library); }

#endif

}  // namespace lyr::host
