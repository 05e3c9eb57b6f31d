// The host-API operations over Pure Data: what bindings call, mapped onto Pd
// through the bridge.
#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <utility>

#include "pd_bridge.h"
#include "pd_records.h"

namespace lyr::pd_adapter {

namespace {

// Every registered class of this external, and the instance whose constructor runs now.
std::vector<hostapi::t_class*>& registered() {
    // Function-local static, so the list exists before the first class_register call whatever the
    // order of static initialisation.
    static std::vector<hostapi::t_class*> all;
    return all;
}
// Set by construct only while a binding's constructor runs; object_alloc reads it to tie the new
// record to its instance.
Instance* constructing = nullptr;

// Reads o_host from the t_object header that begins every binding record; a null x gives null.
Instance* instance_of(void* x) { return x ? static_cast<hostapi::t_object*>(x)->o_host : nullptr; }

// Pd's clock callback: the context is the Clock, whose routine is called with the binding's
// record.
void clock_fire(void* context) {
    auto* k = static_cast<Clock*>(context);
    reinterpret_cast<void (*)(void*)>(k->routine)(k->owner);
}

}  // namespace

Instance* construct(const char* class_name, void* wrapper, long count, hostapi::t_atom* atoms) {
    hostapi::t_class* c = nullptr;
    // The loop does not stop at the first match, so if two registered classes share a name, the
    // later one wins.
    for (auto* k : registered())
        if (k->name == class_name) c = k;
    if (!c || !c->newm) return nullptr;
    auto* instance = new Instance;
    instance->cls = c;
    instance->wrapper = wrapper;
    // Saved and restored rather than cleared, so a constructor that creates another instance
    // leaves the outer one in place afterwards.
    Instance* outer = std::exchange(constructing, instance);
    using constructor = void* (*)(hostapi::t_symbol*, long, hostapi::t_atom*);
    void* x = reinterpret_cast<constructor>(c->newm)(pd::symbol(class_name), count, atoms);
    constructing = outer;
    // The constructor must return the record that object_alloc made for this instance; otherwise
    // everything it registered is undone and the instance is dropped.
    if (!x || instance_of(x) != instance) {
        if (x) std::free(x);
        for (auto* k : instance->clocks) pd::clock_release(k->pd), delete k;
        for (auto* p : instance->proxies) delete p;
        for (auto* o : instance->outlets) delete o;
        delete instance;
        return nullptr;
    }
    // Pd adds inlets and outlets on the right: make them now, left to right,
    // so that their places are those the binding gave them.
    long inlets = instance->signal_inlets;
    for (auto* p : instance->proxies) inlets = std::max(inlets, p->number + 1);
    for (long i = 1; i < inlets; ++i) {
        if (i < instance->signal_inlets) pd::new_signal_inlet(wrapper);
        else instance->pd_proxies.push_back(pd::new_proxy_inlet(wrapper, instance, i));
    }
    // The outlets are already in left-to-right order, because outlet_new inserted each one at the
    // front during construction.
    for (auto* o : instance->outlets) o->pd = pd::new_outlet(wrapper, o->type.c_str());
    // From here on, outlet_new and proxy_new create Pd's objects immediately, on the right.
    instance->constructed = true;
    return instance;
}

void destroy(Instance* instance) {
    hostapi::t_object* x = instance->record;
    // The binding's free method runs first, while its clocks, proxies and outlets still exist.
    if (instance->cls->freem) reinterpret_cast<void (*)(void*)>(instance->cls->freem)(x);
    // What the binding did not give back goes here, so nothing fires into a freed record.
    for (auto* k : instance->clocks) {
        pd::clock_release(k->pd);
        delete k;
    }
    for (auto* p : instance->proxies) delete p;
    for (auto* r : instance->pd_proxies) pd::free_receiver(r);
    for (auto* o : instance->outlets) delete o;
    // The record came from calloc in object_alloc, so it is freed with std::free.
    std::free(x);
    delete instance;
}

hostapi::t_signal* signal_records(Instance* instance, long count) {
    // A negative count gives no records; resizing can move the records, which is why run_dsp
    // rebuilds its pointers.
    instance->signals.resize(static_cast<size_t>(std::max<long>(count, 0)));
    return instance->signals.data();
}

void run_dsp(Instance* instance, long count) {
    // Classes without a "dsp" binding take no part in the signal chain.
    const lyr::rules::Binding* m = instance->cls->find("dsp");
    if (!m) return;
    instance->signal_pointers.clear();
    // The pointers are rebuilt on each call because signal_records may have reallocated the
    // vector.
    for (auto& s : instance->signals) instance->signal_pointers.push_back(&s);
    // Pd does not say which signals are connected: every one is.
    std::vector<short> connected(static_cast<size_t>(count), 1);
    using dsp_handler = void (*)(void*, hostapi::t_signal**, short*);
    reinterpret_cast<dsp_handler>(m->fn)(instance->record, instance->signal_pointers.data(), connected.data());
}

}  // namespace lyr::pd_adapter

// Console lines of the rules (post) go to Pd's console.
void lyr::rules::console_line(const char* text) { lyr::pd_adapter::pd::post_line(text ? text : ""); }

namespace hostapi {

using namespace lyr::pd_adapter;

t_max_err class_register(t_symbol* name_space, t_class* c) {
    // Registration is accepted only in the "box" namespace and only once per class; host_class
    // being set marks a class as registered.
    if (!c || !name_space || std::strcmp(name_space->s_name, "box") != 0 || c->host_class) return MAX_ERR_GENERIC;
    c->host_class = pd::make_class(c->name.c_str(), c->dsp);
    registered().push_back(c);
    return MAX_ERR_NONE;
}

// Instances.

void* object_alloc(t_class* c) {
    // Allocation is allowed only inside a constructor, and once: a second call finds the record
    // already set and gets null.
    if (!c || !constructing || constructing->record) return nullptr;
    // calloc zeroes the whole binding record, whose size is the class's declared size.
    void* x = std::calloc(1, static_cast<size_t>(c->size));
    if (!x) return nullptr;
    auto* o = static_cast<t_object*>(x);
    o->o_class = c;
    o->o_host = constructing;
    constructing->record = o;
    return x;
}

t_max_err object_free(void* x) {
    // The handle's header kind tells proxies and clocks apart; anything else is refused with a
    // console line.
    if (auto* p = handle_of<Proxy>(x, lyr::rules::proxy_kind)) {
        p->released = true;  // Pd's inlet stays until the object goes; its messages still name this inlet
        return MAX_ERR_NONE;
    }
    if (auto* k = handle_of<Clock>(x, lyr::rules::clock_kind)) {
        Instance* owner = instance_of(k->owner);
        // Removing the clock from its owner keeps destroy from releasing it a second time.
        if (owner) std::erase(owner->clocks, k);
        pd::clock_release(k->pd);
        delete k;
        return MAX_ERR_NONE;
    }
    post("object_free: not an object this host can free");
    return MAX_ERR_GENERIC;
}

// Symbols and atoms.

t_symbol* gensym(const char* text) { return pd::symbol(text); }

// Outlets: each new one stands left of the earlier ones; Pd's are made once the constructor returns.

void* outlet_new(void* x, const char* type) {
    Instance* instance = instance_of(x);
    if (!instance) return nullptr;
    auto* o = new Outlet;
    // A null type becomes "", which new_outlet maps to a Pd outlet of any type.
    o->type = type ? type : "";
    if (instance->constructed) {
        o->pd = pd::new_outlet(instance->wrapper, o->type.c_str());
        instance->outlets.push_back(o);  // Pd can only add on the right now
    } else {
        // During construction, each new outlet goes in front, so outlets made A then B end up as
        // [B, A], with B leftmost.
        instance->outlets.insert(instance->outlets.begin(), o);
    }
    return o;
}

void* listout(void* x) { return outlet_new(x, "list"); }
void* floatout(void* x) { return outlet_new(x, "float"); }
void* intout(void* x) { return outlet_new(x, "int"); }
void* bangout(void* x) { return outlet_new(x, "bang"); }

static void* pd_outlet(void* outlet) {
    // Null both for non-outlet handles and for outlets whose Pd side is not made yet, so sends
    // during construction are dropped.
    auto* o = handle_of<Outlet>(outlet, lyr::rules::outlet_kind);
    return o ? o->pd : nullptr;
}

void* outlet_list(void* outlet, t_symbol*, short count, t_atom* atoms) {
    // A negative count is sent as an empty list.
    if (void* o = pd_outlet(outlet)) pd::send_list(o, std::max<short>(count, 0), atoms);
    return nullptr;
}

void* outlet_float(void* outlet, double value) {
    if (void* o = pd_outlet(outlet)) pd::send_float(o, value);
    return nullptr;
}

void* outlet_int(void* outlet, t_atom_long value) {
    // Pd has only floats, so ints leave as float messages.
    if (void* o = pd_outlet(outlet)) pd::send_float(o, static_cast<double>(value));
    return nullptr;
}

void* outlet_bang(void* outlet) {
    if (void* o = pd_outlet(outlet)) pd::send_bang(o);
    return nullptr;
}

void* outlet_anything(void* outlet, t_symbol* selector, short count, t_atom* atoms) {
    if (void* o = pd_outlet(outlet))
        pd::send_anything(o, selector ? selector->s_name : "", std::max<short>(count, 0), atoms);
    return nullptr;
}

// Inlets.

void* proxy_new(void* x, long number, long* stuffloc) {
    Instance* instance = instance_of(x);
    // Inlet 0 is the main inlet, so proxy numbers start at 1.
    if (!instance || number < 1) return nullptr;
    auto* p = new Proxy;
    p->owner = instance;
    p->number = number;
    p->stuffloc = stuffloc;
    instance->proxies.push_back(p);
    if (instance->constructed) instance->pd_proxies.push_back(pd::new_proxy_inlet(instance->wrapper, instance, number));
    return p;
}

// receive sets current_inlet around each delivery; this is 0 for a null object.
long proxy_getinlet(t_object* x) { return x && x->o_host ? x->o_host->current_inlet : 0; }

// Clocks, on Pd's scheduler.

void* clock_new(void* x, method routine) {
    Instance* instance = instance_of(x);
    if (!instance || !routine) return nullptr;
    auto* k = new Clock;
    k->owner = x;
    k->routine = routine;
    // The Clock itself is Pd's context, so clock_fire can find both the routine and its owner.
    k->pd = pd::new_clock(k, clock_fire);
    instance->clocks.push_back(k);
    return k;
}

void clock_fdelay(void* clock, double ms) {
    if (auto* k = handle_of<Clock>(clock, lyr::rules::clock_kind)) pd::clock_set(k->pd, lyr::rules::clock_delay_ms(ms));
}

void clock_delay(void* clock, long ms) { clock_fdelay(clock, static_cast<double>(ms)); }

void clock_unset(void* clock) {
    if (auto* k = handle_of<Clock>(clock, lyr::rules::clock_kind)) pd::clock_cancel(k->pd);
}

// Memory.

char* sysmem_newptr(long bytes) {
    if (bytes < 0) return nullptr;
    // Zero bytes still gives a real one-byte block; a negative size gives null.
    return static_cast<char*>(std::malloc(bytes > 0 ? static_cast<size_t>(bytes) : 1));
}

void sysmem_freeptr(void* block) { std::free(block); }

// Signal chain. Pd takes an object out of its chain itself before deleting it.

void z_dsp_setup(t_pxobject* x, long signal_inlets) {
    x->z_in = signal_inlets;
    // The count is clamped at zero; construct uses it to make the signal inlets.
    if (Instance* instance = x->z_ob.o_host) instance->signal_inlets = std::max<long>(signal_inlets, 0);
}

void z_dsp_free(t_pxobject*) {}

void dsp_add(t_perfroutine routine, int count, ...) {
    // Reads exactly count t_int words from the variadic arguments; a negative count reads none.
    std::vector<t_int> words(static_cast<size_t>(std::max(count, 0)));
    va_list args;
    va_start(args, count);
    for (auto& w : words) w = va_arg(args, t_int);
    va_end(args);
    pd::add_perform(routine, count, words.data());
}

double sys_getsr() { return pd::sample_rate(); }

}  // namespace hostapi
