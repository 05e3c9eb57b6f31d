// What the Pure Data adapter keeps for classes, instances, outlets, proxies,
// clocks and attributes. Seen only by the adapter's host-API side, never by
// bindings and never together with Pd's own header.
#pragma once

#include <string>
#include <vector>

#include "host_api.h"
#include "message_rules.h"

namespace lyrpd {

// Every handle the adapter gives a binding begins with its kind, so that
// object_free and object_method can tell them apart.
enum class Kind { attribute, proxy, clock, outlet };

using lyrrules::Binding;

struct Attribute {
    Kind kind = Kind::attribute;
    std::string name;
    hostapi::t_symbol* type = nullptr;  // "long" or "float32"
    long offset = 0;
    long size = 0;  // 0: a single value; else the array's element count
    hostapi::method getter = nullptr;
    hostapi::method setter = nullptr;
    bool clip = false;
    double min = 0, max = 0;
    bool use_min = false, use_max = false;
};

struct Outlet {
    Kind kind = Kind::outlet;
    std::string type;       // "list", "float", "int", "bang", "signal", "" for any
    void* pd = nullptr;     // Pd's outlet, made once the constructor has returned
};

struct Proxy {
    Kind kind = Kind::proxy;
    hostapi::t_host_object* owner = nullptr;
    long number = 0;
    long* stuffloc = nullptr;
    bool released = false;  // given back by the binding; the inlet stays until the object goes
};

struct Clock {
    Kind kind = Kind::clock;
    void* owner = nullptr;  // the binding's record, handed to the routine
    hostapi::method routine = nullptr;
    void* pd = nullptr;     // Pd's clock
};

}  // namespace lyrpd

namespace hostapi {

struct t_class {
    std::string name;
    method newm = nullptr;
    method freem = nullptr;
    long size = 0;
    std::vector<lyrpd::Binding> methods;       // in binding order
    std::vector<lyrpd::Attribute*> attrs;      // in declaration order, never freed
    bool dsp = false;
    void* pd = nullptr;  // Pd's class, made when the class is registered

    // A binding that a message may reach: private ones ("dsp", "assist") are never called by a message.
    const lyrpd::Binding* callable(const std::string& selector) const;
    const lyrpd::Binding* find(const std::string& selector) const;
    lyrpd::Attribute* find_attr(const std::string& attr_name) const;
};

// One instance as Pd holds it: Pd's object (the wrapper) and the binding's record.
struct t_host_object {
    t_class* cls = nullptr;
    void* wrapper = nullptr;   // Pd's object
    t_object* record = nullptr;
    long current_inlet = 0;
    long signal_inlets = 0;
    bool constructed = false;
    std::vector<lyrpd::Outlet*> outlets;  // left to right
    std::vector<lyrpd::Proxy*> proxies;
    std::vector<void*> pd_proxies;        // Pd's inlet receivers, freed with the object
    std::vector<lyrpd::Clock*> clocks;
    std::vector<t_signal> signals;        // the records handed to "dsp"
    std::vector<t_signal*> signal_pointers;
};

}  // namespace hostapi

namespace lyrpd {

// Sets an attribute from message atoms: numbers through the clip filter, then
// the class's setter, or stored in the record's field.
void set_attribute(hostapi::t_object* x, Attribute& a, long count, const hostapi::t_atom* atoms);

}  // namespace lyrpd
