// The Pure Data side of the adapter: Pd's classes, objects, inlets, outlets,
// clocks and signal chain, and the conversion of atoms between the two hosts.
#include "pd_bridge.h"

#include "message_rules.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

// After the host-API header: Pd's header defines t_class and others as macros.
#include <m_pd.h>
extern "C" {  // m_imp.h declares its functions without C linkage
#include <m_imp.h>
}

static_assert(sizeof(t_sample) == sizeof(hostapi::t_sample), "Pd must be built with 32-bit samples");
static_assert(sizeof(t_int) == sizeof(hostapi::t_int), "perform words must have one size");

namespace lyr::pd_adapter {

namespace {

// Pd's object for an instance: the object header, the value of the main
// signal inlet while no signal is connected, and the adapter's instance.
struct Wrapper {
    t_object obj;
    t_float scalar;
    Instance* instance;
};

// The receiver behind an extra inlet.
struct Receiver {
    t_pd pd;
    Instance* owner;
    long number;
};

t_class* receiver_class = nullptr;

// A Pd number reaches a binding as an int when it is integral and fits 32 bits.
hostapi::t_atom from_pd(const t_atom& a) {
    hostapi::t_atom out{};
    if (a.a_type == A_FLOAT) {
        const double f = a.a_w.w_float;
        if (std::isfinite(f) && f == std::trunc(f) && f >= INT32_MIN && f <= INT32_MAX) {
            out.a_type = hostapi::A_LONG;
            out.a_w.w_long = static_cast<hostapi::t_atom_long>(f);
        } else {
            out.a_type = hostapi::A_FLOAT;
            out.a_w.w_float = a.a_w.w_float;
        }
    } else if (a.a_type == A_SYMBOL) {
        out.a_type = hostapi::A_SYM;
        out.a_w.w_sym = pd::symbol(a.a_w.w_symbol->s_name);
    } else {
        out.a_type = hostapi::A_SYM;  // pointers and the like: a symbol, which every binding refuses
        out.a_w.w_sym = pd::symbol("(pointer)");
    }
    return out;
}

t_atom to_pd(const hostapi::t_atom& a) {
    t_atom out;
    switch (a.a_type) {
        case hostapi::A_LONG: SETFLOAT(&out, static_cast<t_float>(a.a_w.w_long)); break;
        case hostapi::A_FLOAT: SETFLOAT(&out, static_cast<t_float>(a.a_w.w_float)); break;
        case hostapi::A_SYM: SETSYMBOL(&out, gensym(a.a_w.w_sym ? a.a_w.w_sym->s_name : "")); break;
        default: SETFLOAT(&out, 0); break;
    }
    return out;
}

// Messages to a binding: converted atoms, on the scratch stack for the call.
void forward(Instance* instance, long inlet, t_symbol* selector, int argc, const t_atom* argv) {
    if (!instance) return;
    const size_t n = static_cast<size_t>(argc > 0 ? argc : 0);
    const lyr::rules::ScratchCopy<hostapi::t_atom> atoms(lyr::rules::atom_scratch(), n);
    for (size_t i = 0; i < n; ++i) atoms.data()[i] = from_pd(argv[i]);
    receive(instance, inlet, pd::symbol(selector->s_name), static_cast<long>(n), atoms.data());
}

void forward_float(Instance* instance, long inlet, t_float f) {
    t_atom a;
    SETFLOAT(&a, f);
    forward(instance, inlet, &s_float, 1, &a);
}

void forward_symbol(Instance* instance, long inlet, t_symbol* s) {
    t_atom a;
    SETSYMBOL(&a, s);
    forward(instance, inlet, &s_symbol, 1, &a);
}

void wrapper_bang(Wrapper* x) { forward(x->instance, 0, &s_bang, 0, nullptr); }
void wrapper_float(Wrapper* x, t_float f) { forward_float(x->instance, 0, f); }
void wrapper_symbol(Wrapper* x, t_symbol* s) { forward_symbol(x->instance, 0, s); }
void wrapper_list(Wrapper* x, t_symbol*, int argc, t_atom* argv) { forward(x->instance, 0, &s_list, argc, argv); }
void wrapper_anything(Wrapper* x, t_symbol* s, int argc, t_atom* argv) { forward(x->instance, 0, s, argc, argv); }

void receiver_bang(Receiver* r) { forward(r->owner, r->number, &s_bang, 0, nullptr); }
void receiver_float(Receiver* r, t_float f) { forward_float(r->owner, r->number, f); }
void receiver_symbol(Receiver* r, t_symbol* s) { forward_symbol(r->owner, r->number, s); }
void receiver_list(Receiver* r, t_symbol*, int argc, t_atom* argv) {
    forward(r->owner, r->number, &s_list, argc, argv);
}
void receiver_anything(Receiver* r, t_symbol* s, int argc, t_atom* argv) {
    forward(r->owner, r->number, s, argc, argv);
}

// Pd's classes made by this external, by name.
std::vector<std::pair<std::string, t_class*>>& classes() {
    static std::vector<std::pair<std::string, t_class*>> all;
    return all;
}

void* wrapper_new(t_symbol* s, int argc, t_atom* argv) {
    // Typed with the library folder ("lyr/lyr.average"), Pd calls the creator under
    // that name: the class is the part after the last slash.
    const char* slash = std::strrchr(s->s_name, '/');
    const char* class_name = slash ? slash + 1 : s->s_name;
    t_class* c = nullptr;
    for (const auto& [name, cls] : classes())
        if (name == class_name) c = cls;
    if (!c) return nullptr;
    if (argc > 32767) {
        pd_error(nullptr, "%s: %d creation arguments are too many (at most 32767)", class_name, argc);
        return nullptr;
    }
    auto* x = reinterpret_cast<Wrapper*>(pd_new(c));
    std::vector<hostapi::t_atom> atoms(static_cast<size_t>(argc));
    for (int i = 0; i < argc; ++i) atoms[static_cast<size_t>(i)] = from_pd(argv[i]);
    x->instance = construct(class_name, x, argc, atoms.data());
    if (!x->instance) {
        pd_free(&x->obj.ob_pd);
        return nullptr;
    }
    return x;
}

void wrapper_free(Wrapper* x) {
    if (x->instance) destroy(x->instance);
    x->instance = nullptr;
}

void wrapper_dsp(Wrapper* x, t_signal** sp) {
    if (!x->instance) return;
    const int count = obj_nsiginlets(&x->obj) + obj_nsigoutlets(&x->obj);
    hostapi::t_signal* records = signal_records(x->instance, count);
    for (int i = 0; i < count; ++i) {
        records[i].s_n = sp[i]->s_n;
        records[i].s_vec = sp[i]->s_vec;
        records[i].s_sr = sp[i]->s_sr;
    }
    run_dsp(x->instance, count);
}

void make_receiver_class() {
    if (receiver_class) return;
    receiver_class = class_new(gensym("lyr inlet"), nullptr, nullptr, sizeof(Receiver), CLASS_PD, A_NULL);
    class_addbang(receiver_class, receiver_bang);
    class_addfloat(receiver_class, receiver_float);
    class_addsymbol(receiver_class, receiver_symbol);
    class_addlist(receiver_class, receiver_list);
    class_addanything(receiver_class, receiver_anything);
}

}  // namespace

namespace pd {

void* make_class(const char* name, bool signal) {
    make_receiver_class();
    t_class* c = class_new(gensym(name), reinterpret_cast<t_newmethod>(wrapper_new),
                           reinterpret_cast<t_method>(wrapper_free), sizeof(Wrapper), CLASS_DEFAULT, A_GIMME, A_NULL);
    class_addbang(c, wrapper_bang);
    class_addsymbol(c, wrapper_symbol);
    class_addlist(c, wrapper_list);
    class_addanything(c, wrapper_anything);
    if (signal) {
        // Numbers on the left inlet set the signal's value while nothing is connected, as in every Pd signal object.
        CLASS_MAINSIGNALIN(c, Wrapper, scalar);
        class_addmethod(c, reinterpret_cast<t_method>(wrapper_dsp), gensym("dsp"), A_CANT, A_NULL);
    } else {
        class_addfloat(c, wrapper_float);
    }
    classes().emplace_back(name, c);
    return c;
}

bool has_class(const char* name) {
    for (const auto& entry : classes())
        if (entry.first == name) return true;
    return false;
}

void add_loading_name(const char* name) {
    // class_new adds the class name's creator again (the same function) and one
    // under the loading name; wrapper_new finds the existing class by its name.
    // This class itself is never instantiated; it is kept, as Pd keeps its classes.
    static std::vector<t_class*> loading_names;
    loading_names.push_back(class_new(gensym(name), reinterpret_cast<t_newmethod>(wrapper_new), nullptr,
                                      sizeof(t_object), CLASS_PD, A_GIMME, A_NULL));
}

void post_line(const char* text) { post("%s", text); }

void error_line(const void* wrapper, const char* text) { pd_error(wrapper, "%s", text); }

void* new_outlet(void* wrapper, const char* type) {
    const std::string t = type ? type : "";
    t_symbol* s = t == "signal"                ? &s_signal
                  : t == "list"                ? &s_list
                  : t == "float" || t == "int" ? &s_float
                  : t == "bang"                ? &s_bang
                                               : nullptr;
    return outlet_new(&static_cast<Wrapper*>(wrapper)->obj, s);
}

// Atoms for an outlet, on a scratch stack of Pd's atoms (outlets nest when a
// receiver sends in turn); the receivers read them before the call returns.
template <typename Send>
void with_pd_atoms(long count, const hostapi::t_atom* atoms, Send send) {
    thread_local lyr::rules::ScratchStack<t_atom> pd_scratch;
    const size_t n = static_cast<size_t>(count > 0 ? count : 0);
    const lyr::rules::ScratchCopy<t_atom> buffer(pd_scratch, n);
    for (size_t i = 0; i < n; ++i) buffer.data()[i] = to_pd(atoms[i]);
    send(static_cast<int>(n), buffer.data());
}

void send_list(void* outlet, long count, const hostapi::t_atom* atoms) {
    with_pd_atoms(count, atoms, [&](int n, t_atom* a) { outlet_list(static_cast<t_outlet*>(outlet), &s_list, n, a); });
}

void send_anything(void* outlet, const char* selector, long count, const hostapi::t_atom* atoms) {
    with_pd_atoms(count, atoms,
                  [&](int n, t_atom* a) { outlet_anything(static_cast<t_outlet*>(outlet), gensym(selector), n, a); });
}

void send_float(void* outlet, double value) {
    outlet_float(static_cast<t_outlet*>(outlet), static_cast<t_float>(value));
}

void send_bang(void* outlet) { outlet_bang(static_cast<t_outlet*>(outlet)); }

void new_signal_inlet(void* wrapper) {
    auto* x = static_cast<Wrapper*>(wrapper);
    inlet_new(&x->obj, &x->obj.ob_pd, &s_signal, &s_signal);
}

void* new_proxy_inlet(void* wrapper, Instance* owner, long number) {
    auto* x = static_cast<Wrapper*>(wrapper);
    auto* r = reinterpret_cast<Receiver*>(pd_new(receiver_class));
    r->owner = owner;
    r->number = number;
    inlet_new(&x->obj, &r->pd, nullptr, nullptr);
    return r;
}

void free_receiver(void* receiver) { pd_free(static_cast<t_pd*>(receiver)); }

void* new_clock(void* context, void (*fn)(void*)) { return clock_new(context, reinterpret_cast<t_method>(fn)); }
void clock_set(void* clock, double ms) { clock_delay(static_cast<t_clock*>(clock), ms); }
void clock_cancel(void* clock) { clock_unset(static_cast<t_clock*>(clock)); }
void clock_release(void* clock) { clock_free(static_cast<t_clock*>(clock)); }

void add_perform(hostapi::t_perfroutine routine, int count, hostapi::t_int* words) {
    dsp_addv(reinterpret_cast<t_perfroutine>(routine), count, words);
}

double sample_rate() { return sys_getsr(); }

// Pd's symbols begin with their name, as the host API's do: one table serves both.
hostapi::t_symbol* symbol(const char* text) {
    static_assert(offsetof(t_symbol, s_name) == offsetof(hostapi::t_symbol, s_name));
    return reinterpret_cast<hostapi::t_symbol*>(gensym(text ? text : ""));
}

}  // namespace pd

}  // namespace lyr::pd_adapter
