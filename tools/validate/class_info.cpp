/*
 * Turns the host's description of a class into the ClassInfo that validation cases are driven
 * from.
 */
#include "class_info.h"

namespace lyr::validate {

ClassInfo read_class_info(lyr::host::Host& host, const std::string& class_name) {
    const lyr::host::ClassDescription d = host.describe_class(class_name);
    // describe_class leaves these lines queued, and taking them empties the session's event queue.
    host.take_events();  // the banner and the probe instance's lines
    ClassInfo info;
    info.name = class_name;
    info.signal = d.signal;
    for (const auto& m : d.methods)
        if (m.kind != "private") info.selectors.push_back(m.selector);
    // A class that describes no inlets is still treated as having inlet 0.
    info.inlets = d.inlets.empty() ? 1 : static_cast<int>(d.inlets.size());
    info.outlets = static_cast<int>(d.outlets.size());
    for (size_t i = 0; i < d.outlets.size(); ++i)
        if (d.outlets[i].kind == "signal") info.signal_outlets.push_back(static_cast<int>(i));
    for (const auto& da : d.attributes) {
        AttributeInfo a;
        a.name = da.name;
        // rfind from position 0 is a prefix test, so "float" and any type name that starts with it
        // count as float.
        a.is_float = da.type.rfind("float", 0) == 0;
        if (da.size > 0) a.size = static_cast<int>(da.size);
        a.has_min = da.min.has_value();
        a.min = da.min.value_or(0);
        a.has_max = da.max.has_value();
        a.max = da.max.value_or(0);
        info.attributes.push_back(a);
    }
    return info;
}

}  // namespace lyr::validate
