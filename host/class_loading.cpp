// Finding a class: a loaded one, or the module of that name in a module folder,
// loaded and its class set up.
#include <cstdlib>
#include <filesystem>

#include "embedded_host.h"
#include "host_state.h"
#include "module_library.h"

#ifndef LYR_DEFAULT_MODULE_DIR
#define LYR_DEFAULT_MODULE_DIR "modules"
#endif

namespace lyr::host {

LoadedModules& loaded_modules() {
    static LoadedModules loaded;
    return loaded;
}

// The class, loading its module when needed; null when no module folder holds one.
static t_class* load_class_or_null(const std::string& class_name) {
    LoadedModules& loaded = loaded_modules();
    if (auto it = loaded.box.find(class_name); it != loaded.box.end()) return it->second;
    std::vector<std::string> dirs = state().module_dirs;
    if (const char* env = std::getenv("LYR_MODULE_DIR")) dirs.push_back(env);
    dirs.push_back(LYR_DEFAULT_MODULE_DIR);
    for (const auto& dir : dirs) {
        std::filesystem::path path = std::filesystem::path(dir) / (class_name + module_suffix);
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) continue;
        std::string error;
        void* handle = open_library(path, error);
        if (!handle) throw HostError("cannot open module " + path.string() + ": " + error);
        // ext_main is the documented entry; a module that exports only main is loaded too.
        auto ext_main = reinterpret_cast<void (*)(void*)>(library_symbol(handle, "ext_main"));
        auto main_entry = reinterpret_cast<int (*)()>(library_symbol(handle, "main"));
        if (!ext_main && !main_entry) {
            close_library(handle);
            throw HostError("module " + path.string() + " exports neither ext_main nor main");
        }
        loaded.handles.push_back(handle);
        if (ext_main) ext_main(nullptr);
        else main_entry();
        if (auto it = loaded.box.find(class_name); it != loaded.box.end()) return it->second;
        throw HostError("module " + path.string() + " does not define " + class_name);
    }
    return nullptr;
}

t_class* find_class(const std::string& class_name) {
    if (t_class* c = load_class_or_null(class_name)) return c;
    throw HostError("unknown class \"" + class_name + "\"");
}

bool Host::load_class(const std::string& class_name) { return load_class_or_null(class_name) != nullptr; }

}  // namespace lyr::host
