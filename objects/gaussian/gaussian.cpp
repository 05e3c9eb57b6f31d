// lyr.gaussian: the normal density of each number at the left inlet for the
// standard deviation and expectation set on the other two inlets, and the
// curve's full width at half maximum whenever the deviation inlet gets a number.
#include <new>

#include "gaussian_core.h"
#include "module_frame.h"

using namespace hostapi;

namespace {

struct t_gaussian {
    t_object ob;
    void* density_outlet;          // outlet 0
    void* fwhm_outlet;             // outlet 1
    long inletnum;                 // written by the proxies
    void* proxy;                   // inlet 1, standard deviation
    lyr::gaussian::Gaussian core;  // the standard deviation and the expectation
    void* proxy_expectation;       // inlet 2
};

t_class* gaussian_class;

constexpr const char* kInletTexts[] = {"Input value (int or float)", "Standard deviation (int or float)",
                                       "Expectation (int or float)"};
constexpr const char* kOutletTexts[] = {"Normal distribution (float)", "FWHM (float)"};

void gaussian_number(t_gaussian* x, double value) {
    switch (proxy_getinlet(&x->ob)) {
        case 0:
            x->core.take_value(value);
            outlet_float(x->density_outlet, x->core.density());
            break;
        case 1:
            x->core.take_deviation(value);
            outlet_float(x->fwhm_outlet, x->core.fwhm());
            break;
        case 2: x->core.take_expectation(value); break;
        default: break;
    }
}

void gaussian_int(t_gaussian* x, t_atom_long n) { gaussian_number(x, static_cast<double>(n)); }

void gaussian_float(t_gaussian* x, double f) { gaussian_number(x, f); }

void gaussian_assist(t_gaussian*, void*, long kind, long index, char* text) {
    lyr::frame::assist_text(kind, index, text, kInletTexts, kOutletTexts);
}

// Creation arguments: standard deviation, then expectation, each an int or a
// float; an argument of another type keeps its default.
void* gaussian_new(t_symbol*, long argc, t_atom* argv) {
    auto* x = static_cast<t_gaussian*>(object_alloc(gaussian_class));
    if (!x) return nullptr;
    const lyr::core::Values arguments = lyr::frame::values(argc, argv);
    lyr::gaussian::Settings settings;
    if (arguments.size() > 0 && arguments[0].numeric()) settings.deviation = arguments[0].number;
    if (arguments.size() > 1 && arguments[1].numeric()) settings.expectation = arguments[1].number;
    new (&x->core) lyr::gaussian::Gaussian(settings);
    x->inletnum = 0;
    x->proxy_expectation = proxy_new(x, 2, &x->inletnum);
    x->proxy = proxy_new(x, 1, &x->inletnum);
    x->fwhm_outlet = floatout(x);
    x->density_outlet = floatout(x);
    return x;
}

void gaussian_free(t_gaussian* x) {
    object_free(x->proxy);
    object_free(x->proxy_expectation);
    x->core.~Gaussian();
}

}  // namespace

static void gaussian_setup() {
    using lyr::frame::as_method;
    t_class* c = class_new("lyr.gaussian", as_method(gaussian_new), as_method(gaussian_free), sizeof(t_gaussian),
                           nullptr, A_GIMME, 0);
    class_addmethod(c, as_method(gaussian_int), "int", A_LONG, 0);
    class_addmethod(c, as_method(gaussian_float), "float", A_FLOAT, 0);
    class_addmethod(c, as_method(gaussian_assist), "assist", A_CANT, 0);
    class_register(gensym("box"), c);
    gaussian_class = c;
    lyr::frame::post_banner("lyr.gaussian");
}

LYR_MODULE_ENTRIES(gaussian_setup)
