// lyr.rlg: on "bang", a list of random numbers, each between its own element's
// minimum and maximum, as integers or floats. Minima and maxima arrive on
// inlets 1 and 2, as one number for every element or as a list stretched or
// thinned to the list size.
#include <cstddef>
#include <cstdio>
#include <new>
#include <optional>

#include "module_frame.h"
#include "rlg_core.h"

using namespace hostapi;

namespace {

using lyr::rlg::kCapacity;

struct t_rlg {
    t_object ob;
    long inletnum;  // written by the proxies
    void* outlet;
    void* proxy_max;  // inlet 2
    void* proxy_min;  // inlet 1
    // The "size" attribute is a C long, so its field is one: the host's
    // accessors read and write it whole.
    long size;
    long mode;          // 0 integers, anything else floats
    lyr::rlg::Rlg rlg;  // bounds, random source and the last list
};

t_class* rlg_class;

constexpr const char* kInletTexts[] = {"Bang ", "(int, float, list) Minimum", "(int, float, list) Maximum"};

// The bounds a number or list on the current inlet sets, or none with the
// console line for a wrong inlet.
std::optional<lyr::rlg::Bounds> rlg_bounds(t_rlg* x, const char* what) {
    switch (proxy_getinlet(&x->ob)) {
        case 1: return lyr::rlg::Bounds::minima;
        case 2: return lyr::rlg::Bounds::maxima;
        default: post("wrong inlet for %s", what); return std::nullopt;
    }
}

void rlg_number(t_rlg* x, double value, const char* what) {
    if (const auto bounds = rlg_bounds(x, what)) x->rlg.take_number(*bounds, value);
}

void rlg_int(t_rlg* x, t_atom_long n) { rlg_number(x, static_cast<double>(n), "int"); }

void rlg_float(t_rlg* x, double f) { rlg_number(x, f, "float"); }

void rlg_list(t_rlg* x, t_symbol*, long argc, t_atom* argv) {
    if (const auto bounds = rlg_bounds(x, "list")) {
        x->rlg.set_size(x->size);
        x->rlg.take_list(*bounds, lyr::frame::values(argc, argv));
    }
}

void rlg_bang(t_rlg* x) {
    x->rlg.set_size(x->size);
    x->rlg.set_mode(x->mode);
    if (!x->rlg.bang()) return;
    t_atom newlist[kCapacity];
    const int count = x->rlg.count();
    if (x->rlg.integers_out()) {
        for (int i = 0; i < count; ++i) atom_setlong(newlist + i, x->rlg.integers()[i]);
    } else {
        for (int i = 0; i < count; ++i) atom_setfloat(newlist + i, x->rlg.values()[i]);
    }
    outlet_list(x->outlet, nullptr, static_cast<short>(count), newlist);
}

// "seed N" makes the following lists reproducible; "seed 0" or "seed" alone
// seeds from the time of day again.
void rlg_seed(t_rlg* x, t_symbol*, long argc, t_atom* argv) {
    if (argc > 0 && atom_gettype(argv) != A_LONG && atom_gettype(argv) != A_FLOAT) {
        post("lyr.rlg :seed needs a number");
        return;
    }
    x->rlg.seed(argc > 0 ? atom_getlong(argv) : 0);
}

void rlg_assist(t_rlg*, void*, long kind, long index, char* text) {
    if (kind == ASSIST_INLET) {
        lyr::frame::assist_text(kind, index, text, kInletTexts, {});
    } else {
        std::sprintf(text, "Random (list)");
    }
}

void* rlg_new(t_symbol*, long argc, t_atom* argv) {
    auto* x = static_cast<t_rlg*>(object_alloc(rlg_class));
    if (!x) return nullptr;
    const lyr::rlg::Settings settings;  // seeded from the time of day
    new (&x->rlg) lyr::rlg::Rlg(settings, lyr::frame::host_allocator(), lyr::frame::host_reporter());
    x->size = settings.size;
    x->mode = settings.mode;
    x->inletnum = 0;
    x->proxy_max = proxy_new(x, 2, &x->inletnum);
    x->proxy_min = proxy_new(x, 1, &x->inletnum);
    x->outlet = listout(x);
    attr_args_process(x, argc, argv);
    return x;
}

void rlg_free(t_rlg* x) {
    x->rlg.~Rlg();
    object_free(x->proxy_max);
    object_free(x->proxy_min);
}

}  // namespace

static void rlg_setup() {
    using lyr::frame::as_method;
    t_class* c = class_new("lyr.rlg", as_method(rlg_new), as_method(rlg_free), sizeof(t_rlg), nullptr, A_GIMME, 0);
    class_addmethod(c, as_method(rlg_bang), "bang", 0);
    class_addmethod(c, as_method(rlg_assist), "assist", A_CANT, 0);
    class_addmethod(c, as_method(rlg_int), "int", A_LONG, 0);
    class_addmethod(c, as_method(rlg_float), "float", A_FLOAT, 0);
    class_addmethod(c, as_method(rlg_list), "list", A_GIMME, 0);
    class_addmethod(c, as_method(rlg_seed), "seed", A_GIMME, 0);
    class_register(gensym("box"), c);
    rlg_class = c;

    lyr::frame::Attribute(c, "size", "long", offsetof(t_rlg, size))
        .default_value("10")
        .label("List Size")
        .clip(1, kCapacity)
        .save()
        .order("1");
    lyr::frame::Attribute(c, "mode", "long", offsetof(t_rlg, mode))
        .label("Mode")
        .style("enumindex")
        .enumvals("Integer \"Float")
        .save();

    lyr::frame::post_banner("lyr.rlg");
}

LYR_MODULE_ENTRIES(rlg_setup)
