// What the Pure Data adapter keeps for instances, outlets, proxies and clocks
// (classes and attributes are the rules' records). Seen only by the adapter's
// host-API side, never by bindings and never together with Pd's own header.
#pragma once

#include <string>
#include <vector>

#include "class_records.h"
#include "host_api.h"

namespace lyr::pd_adapter {

// Every handle the adapter gives a binding begins with a t_object of one of the
// rules' handle kinds, so that object_free and object_method can tell them apart.
template <typename T>
T* handle_of(void* x, const hostapi::t_class& kind) {
    return lyr::rules::is_kind(x, &kind) ? static_cast<T*>(x) : nullptr;
}

struct Outlet {
    hostapi::t_object header{&lyr::rules::outlet_kind, nullptr};
    std::string type;    // "list", "float", "int", "bang", "signal", "" for any
    void* pd = nullptr;  // Pd's outlet, made once the constructor has returned
};

struct Proxy {
    hostapi::t_object header{&lyr::rules::proxy_kind, nullptr};
    hostapi::t_host_object* owner = nullptr;
    long number = 0;
    long* stuffloc = nullptr;
    bool released = false;  // given back by the binding; the inlet stays until the object goes
};

struct Clock {
    hostapi::t_object header{&lyr::rules::clock_kind, nullptr};
    void* owner = nullptr;  // the binding's record, handed to the routine
    hostapi::method routine = nullptr;
    void* pd = nullptr;  // Pd's clock
};

}  // namespace lyr::pd_adapter

namespace hostapi {

// One instance as Pd holds it: Pd's object (the wrapper) and the binding's record.
struct t_host_object {
    t_class* cls = nullptr;
    void* wrapper = nullptr;  // Pd's object
    t_object* record = nullptr;
    long current_inlet = 0;
    long signal_inlets = 0;
    bool constructed = false;
    std::vector<lyr::pd_adapter::Outlet*> outlets;  // left to right
    std::vector<lyr::pd_adapter::Proxy*> proxies;
    std::vector<void*> pd_proxies;  // Pd's inlet receivers, freed with the object
    std::vector<lyr::pd_adapter::Clock*> clocks;
    std::vector<t_signal> signals;  // the records handed to "dsp"
    std::vector<t_signal*> signal_pointers;
};

}  // namespace hostapi
