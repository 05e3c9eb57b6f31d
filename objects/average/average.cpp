// lyr.average: the running mean of the last `size` inputs (arithmetic,
// geometric, harmonic or quadratic), for numbers and element by element for
// lists. Every result leaves as a list of float atoms; "bang" repeats the last
// one and "clear" restarts the window.
#include <cstddef>
#include <new>

#include "average_core.h"
#include "host_api.h"
#include "module_frame.h"

using namespace hostapi;

namespace {

struct t_average {
    t_object ob;
    void* outlet;
    long size;                   // attribute "size": the window length
    lyr::average::Average core;  // the stream, the window and the last result
    long mode;                   // attribute "mode": 0 arithmetic, 1 geometric, 2 harmonic, 3 quadratic
};

t_class* average_class = nullptr;

constexpr const char* class_name = "lyr.average";

// The attributes as the host last stored them, for the input that follows.
void average_settings(t_average* x) {
    x->core.set_size(x->size);
    x->core.set_mode(x->mode);
}

void average_send(t_average* x) {
    lyr::frame::outlet_floats(x->outlet, x->core.result(), static_cast<t_atom*>(x->core.companion()));
}

void average_int(t_average* x, t_atom_long n) {
    average_settings(x);
    if (x->core.take_int(n)) average_send(x);
}

void average_float(t_average* x, double f) {
    average_settings(x);
    if (x->core.take_float(f)) average_send(x);
}

void average_list(t_average* x, t_symbol*, long argc, t_atom* argv) {
    average_settings(x);
    if (x->core.take_list(lyr::frame::values(argc, argv))) average_send(x);
}

void average_bang(t_average* x) {
    if (x->core.bang()) average_send(x);
}

void average_clear(t_average* x) { x->core.clear(); }

void average_assist(t_average*, void*, long kind, long, char* text) {
    std::sprintf(text, "%s", kind == ASSIST_INLET ? "int, float or list" : "average");
}

void* average_new(t_symbol*, long argc, t_atom* argv) {
    auto* x = static_cast<t_average*>(object_alloc(average_class));
    if (!x) return nullptr;
    const lyr::average::Settings settings{.companion_bytes = sizeof(t_atom)};
    new (&x->core) lyr::average::Average(settings, lyr::frame::host_allocator(), lyr::frame::host_reporter());
    x->size = static_cast<long>(settings.size);
    x->mode = static_cast<long>(settings.mode);
    x->outlet = listout(x);
    attr_args_process(x, argc, argv);
    return x;
}

void average_free(t_average* x) { x->core.~Average(); }

}  // namespace

static void average_setup() {
    using lyr::frame::as_method;
    t_class* c =
        class_new(class_name, as_method(average_new), as_method(average_free), sizeof(t_average), nullptr, A_GIMME, 0);
    class_addmethod(c, as_method(average_int), "int", A_LONG, 0);
    class_addmethod(c, as_method(average_float), "float", A_FLOAT, 0);
    class_addmethod(c, as_method(average_list), "list", A_GIMME, 0);
    class_addmethod(c, as_method(average_bang), "bang", 0);
    class_addmethod(c, as_method(average_clear), "clear", 0);
    class_addmethod(c, as_method(average_assist), "assist", A_CANT, 0);
    class_register(gensym("box"), c);
    average_class = c;
    lyr::frame::Attribute(c, "mode", "long", offsetof(t_average, mode))
        .label("Mode")
        .style("enumindex")
        .enumvals("Arithmetic \" Geometric \" Harmonic \" Quadratic")
        .order("1")
        .default_value("0")
        .clip(0, 3)
        .save();
    lyr::frame::Attribute(c, "size", "long", offsetof(t_average, size))
        .label("Size")
        .order("-1")
        .clip(1, lyr::average::capacity)
        .default_value("10")
        .save();
    lyr::frame::post_banner(class_name);
}

LYR_MODULE_ENTRIES(average_setup)
