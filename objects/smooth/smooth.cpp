// lyr.smooth: exponential smoothing of numbers and, element by element, of
// lists, with the fraction 2 / (size + 1). The first input of a stream is sent
// unchanged and seeds the smoothed values. Every result leaves as a list of
// float atoms; "bang" repeats the last one and "clear" restarts the smoothing.
#include <cstddef>
#include <new>

#include "host_api.h"
#include "module_frame.h"
#include "smooth_core.h"

using namespace hostapi;

namespace {

struct t_smooth {
    t_object ob;
    void* outlet;
    long size;                 // attribute "size": the smoothing length
    lyr::smooth::Smooth core;  // the stream, the smoothed values and the last result
};

t_class* smooth_class = nullptr;

constexpr const char* class_name = "lyr.smooth";

void smooth_send(t_smooth* x) {
    lyr::frame::outlet_floats(x->outlet, x->core.result(), static_cast<t_atom*>(x->core.companion()));
}

void smooth_int(t_smooth* x, t_atom_long n) {
    x->core.set_size(x->size);
    if (x->core.take_int(n)) smooth_send(x);
}

void smooth_float(t_smooth* x, double f) {
    x->core.set_size(x->size);
    if (x->core.take_float(f)) smooth_send(x);
}

void smooth_list(t_smooth* x, t_symbol*, long argc, t_atom* argv) {
    x->core.set_size(x->size);
    if (x->core.take_list(lyr::frame::values(argc, argv))) smooth_send(x);
}

void smooth_bang(t_smooth* x) {
    if (x->core.bang()) smooth_send(x);
}

void smooth_clear(t_smooth* x) { x->core.clear(); }

void smooth_assist(t_smooth*, void*, long kind, long, char* text) {
    std::sprintf(text, "%s",
                 kind == ASSIST_INLET ? "Input (int, float or list)" : "Smooth values (int, float or list)");
}

void* smooth_new(t_symbol*, long argc, t_atom* argv) {
    auto* x = static_cast<t_smooth*>(object_alloc(smooth_class));
    if (!x) return nullptr;
    const lyr::smooth::Settings settings{.companion_bytes = sizeof(t_atom)};
    new (&x->core) lyr::smooth::Smooth(settings, lyr::frame::host_allocator(), lyr::frame::host_reporter());
    x->size = static_cast<long>(settings.size);
    x->outlet = listout(x);
    attr_args_process(x, argc, argv);
    return x;
}

void smooth_free(t_smooth* x) { x->core.~Smooth(); }

}  // namespace

static void smooth_setup() {
    using lyr::frame::as_method;
    t_class* c =
        class_new(class_name, as_method(smooth_new), as_method(smooth_free), sizeof(t_smooth), nullptr, A_GIMME, 0);
    class_addmethod(c, as_method(smooth_int), "int", A_LONG, 0);
    class_addmethod(c, as_method(smooth_float), "float", A_FLOAT, 0);
    class_addmethod(c, as_method(smooth_list), "list", A_GIMME, 0);
    class_addmethod(c, as_method(smooth_bang), "bang", 0);
    class_addmethod(c, as_method(smooth_clear), "clear", 0);
    class_addmethod(c, as_method(smooth_assist), "assist", A_CANT, 0);
    class_register(gensym("box"), c);
    smooth_class = c;
    lyr::frame::Attribute(c, "size", "long", offsetof(t_smooth, size))
        .label("Size")
        .order("-1")
        .clip_min(1)
        .default_value("10")
        .save();
    lyr::frame::post_banner(class_name);
}

LYR_MODULE_ENTRIES(smooth_setup)
