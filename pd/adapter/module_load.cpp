// Loading a module into Pd: its main defines the class, as in any host.
#include <string>

#include "pd_bridge.h"

extern "C" void lyr_pd_load(int (*entry)(void), const char* class_name) {
    // A second set-up call comes from Pd loading the same file under another name:
    // main has defined the class already and runs once only.
    if (lyr::pd_adapter::pd::has_class(class_name)) {
        lyr::pd_adapter::pd::add_loading_name(class_name);
        return;
    }
    if (entry() != 0) {
        const std::string text = std::string(class_name) + ": the module's main failed";
        lyr::pd_adapter::pd::error_line(nullptr, text.c_str());
    }
}
