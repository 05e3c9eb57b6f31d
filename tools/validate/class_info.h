// What the validator knows of a class: its messages, inlets, outlets and
// attributes, from the host's description of the class set-up.
#pragma once

#include <string>
#include <vector>

#include "embedded_host.h"

namespace lyr::validate {

struct AttributeInfo {
    std::string name;
    bool is_float = false;
    int size = 1;  // element count
    bool has_min = false, has_max = false;
    double min = 0, max = 0;
};

struct ClassInfo {
    std::string name;
    bool signal = false;
    std::vector<std::string> selectors;  // public messages (private ones left out)
    int inlets = 1;
    int outlets = 0;
    std::vector<int> signal_outlets;
    std::vector<AttributeInfo> attributes;
};

// Loads the class into the host session and reads its set-up.
ClassInfo read_class_info(lyr::host::Host& host, const std::string& class_name);

}  // namespace lyr::validate
