// Loading a module into Pd: its main defines the class, as in any host.
#include <string>

#include "pd_bridge.h"

extern "C" void lyr_pd_load(int (*entry)(void), const char* class_name) {
    if (entry() != 0) {
        const std::string text = std::string(class_name) + ": the module's main failed";
        lyr::pd_adapter::pd::error_line(nullptr, text.c_str());
    }
}
