// lyr.statistic: answers each list with its minimum, maximum, mean, sample
// variance, standard deviation, standard error, skewness and excess kurtosis.
#include <new>
#include <type_traits>

#include "module_frame.h"
#include "statistique_core.h"

using namespace hostapi;

namespace {

struct t_statistique {
    t_object ob;
    void* outlet;
    t_atom output[lyr::statistic::kStatisticCount];  // the last result as it was sent
    lyr::statistic::Statistic core;                  // the last result
};

// The class has no destructor, so its core must need none.
static_assert(std::is_trivially_destructible_v<lyr::statistic::Statistic>);

t_class* statistique_class;

void statistique_send(t_statistique* x) {
    lyr::frame::outlet_floats(x->outlet, std::span<const float>(x->core.result()), x->output);
}

// The list is read where it lies: no copy, so neither memory nor a large stack
// frame, which an outlet connected back to this inlet would multiply by the
// depth of the loop.
void statistique_list(t_statistique* x, t_symbol*, long argc, t_atom* argv) {
    x->core.take_list(lyr::frame::values(argc, argv));
    statistique_send(x);
}

// Sends the last result again; before the first list there is none to send.
void statistique_bang(t_statistique* x) {
    if (x->core.bang()) statistique_send(x);
}

void statistique_assist(t_statistique*, void*, long kind, long, char* text) {
    std::sprintf(text, "%s", kind == ASSIST_INLET ? " Input (list)" : "Statistics (list)");
}

void* statistique_new(t_symbol*, long, t_atom*) {
    auto* x = static_cast<t_statistique*>(object_alloc(statistique_class));
    if (!x) return nullptr;
    new (&x->core) lyr::statistic::Statistic();
    x->outlet = listout(x);
    return x;
}

}  // namespace

static void statistique_setup() {
    using lyr::frame::as_method;
    t_class* c =
        class_new("lyr.statistic", as_method(statistique_new), nullptr, sizeof(t_statistique), nullptr, A_GIMME, 0);
    class_addmethod(c, as_method(statistique_list), "list", A_GIMME, 0);
    class_addmethod(c, as_method(statistique_bang), "bang", 0);
    class_addmethod(c, as_method(statistique_assist), "assist", A_CANT, 0);
    class_register(gensym("box"), c);
    statistique_class = c;
    lyr::frame::post_banner("lyr.statistic");
}

LYR_MODULE_ENTRIES(statistique_setup)
