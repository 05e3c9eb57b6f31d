// The records every host keeps for a class as the host API builds it: its
// methods, its attributes with their properties and filters, and the kinds of
// the handles a host gives bindings. One definition of `hostapi::t_class` for
// every host; what only one host needs hangs off `host_class`.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host_api.h"
#include "message_rules.h"

namespace lyr::rules {

struct AttrProperty {
    std::string name;
    std::string type;
    long flags = 0;
    std::string text;
};

// An attribute: its storage in the record, its declared properties, its
// accessors and its clip filter. Its handle is its header, of kind attribute_kind.
struct Attribute {
    hostapi::t_object header{};
    hostapi::t_class* owner = nullptr;
    std::string name;
    hostapi::t_symbol* type = nullptr;  // "long" (a C long) or "float32"
    long offset = 0;
    long size = 0;  // 0: a single value; else the array's element count
    hostapi::method getter = nullptr;
    hostapi::method setter = nullptr;
    std::vector<AttrProperty> properties;  // in declaration order
    bool clip = false;
    double min = 0, max = 0;
    bool use_min = false, use_max = false;

    AttrStorage storage() const { return {type, offset, size, setter, clip, min, max, use_min, use_max}; }
};

// The kinds of the handles hosts give bindings: each handle begins with a
// t_object whose class is one of these, so that object_free and object_method
// can tell them apart.
extern hostapi::t_class attribute_kind, proxy_kind, clock_kind, outlet_kind, chain64_kind;
bool is_kind(const void* x, const hostapi::t_class* kind);

// The chain object a host hands to a class's "dsp64": object_method(chain,
// gensym("dsp_add64"), x, routine, flags, user data) calls `add`. Its header is of
// kind chain64_kind; a host without a 64-bit chain (Pd) never makes one.
struct Chain64 {
    hostapi::t_object header{&chain64_kind, nullptr};
    void (*add)(Chain64& chain, hostapi::t_object* x, hostapi::t_perfroutine64 routine, long flags,
                void* user) = nullptr;
};

// The attribute behind a handle, or null.
Attribute* attribute_of(void* handle);

// Sets an attribute from message atoms: numbers through the clip filter, then
// the class's setter, or stored in the record's field.
void set_attribute(hostapi::t_object* x, Attribute& a, long count, const hostapi::t_atom* atoms);

// What the rules need from the host they are linked into: where console lines go.
void console_line(const char* text);

}  // namespace lyr::rules

namespace hostapi {

struct t_class {
    std::string name;
    method newm = nullptr;
    method freem = nullptr;
    long size = 0;
    std::vector<short> new_types;               // the constructor's argument codes
    std::vector<lyr::rules::Binding> methods;   // in binding order
    std::vector<lyr::rules::Attribute*> attrs;  // in declaration order; records live as long as the process
    bool dsp = false;
    bool registered = false;
    void* host_class = nullptr;  // the host's own record of the class, if it keeps one

    const lyr::rules::Binding* find(std::string_view selector) const;
    // A binding that a message may reach: private ones ("dsp", "assist") never are.
    const lyr::rules::Binding* callable(std::string_view selector) const;
    lyr::rules::Attribute* find_attr(std::string_view attr_name) const;
};

}  // namespace hostapi
