// lyr.statistic: answers each list with its minimum, maximum, mean, sample
// variance, standard deviation, standard error, skewness and excess kurtosis.
#include "module_frame.h"
#include "statistique_core.h"

using namespace hostapi;

namespace {

struct t_statistique {
    t_object ob;
    void* outlet;
    t_atom output[lyr::statistic::kStatisticCount];  // the last result; untyped until the first list
};

t_class* statistique_class;

bool is_number(const t_atom* a) {
    const long type = atom_gettype(a);
    return type == A_LONG || type == A_FLOAT;
}

// Numeric elements are described; symbols carry no number and are left out.
// The values are read where they lie, pass by pass: no copy, so neither memory
// nor a large stack frame, which an outlet connected back to this inlet would
// multiply by the depth of the loop.
void statistique_list(t_statistique* x, t_symbol*, long argc, t_atom* argv) {
    std::size_t n = 0;
    for (long i = 0; i < argc; ++i) n += is_number(argv + i) ? 1 : 0;
    auto each = [argc, argv](auto&& visit) {
        for (long i = 0; i < argc; ++i)
            if (is_number(argv + i)) visit(static_cast<float>(atom_getfloat(argv + i)));
    };
    const lyr::statistic::Statistics result = lyr::statistic::statistique_compute_each(each, n);
    for (std::size_t i = 0; i < result.size(); ++i) atom_setfloat(x->output + i, result[i]);
    outlet_list(x->outlet, nullptr, lyr::statistic::kStatisticCount, x->output);
}

// Sends the last result again; before the first list there is none to send.
void statistique_bang(t_statistique* x) {
    if (x->output[0].a_type != A_FLOAT) return;
    outlet_list(x->outlet, nullptr, lyr::statistic::kStatisticCount, x->output);
}

void statistique_assist(t_statistique*, void*, long kind, long, char* text) {
    std::sprintf(text, "%s", kind == ASSIST_INLET ? " Input (list)" : "Statistics (list)");
}

void* statistique_new(t_symbol*, long, t_atom*) {
    auto* x = static_cast<t_statistique*>(object_alloc(statistique_class));
    if (!x) return nullptr;
    x->outlet = listout(x);
    return x;
}

}  // namespace

static void statistique_setup() {
    t_class* c = class_new("lyr.statistic", (method)statistique_new, nullptr, sizeof(t_statistique), nullptr,
                           A_GIMME, 0);
    class_addmethod(c, (method)statistique_list, "list", A_GIMME, 0);
    class_addmethod(c, (method)statistique_bang, "bang", 0);
    class_addmethod(c, (method)statistique_assist, "assist", A_CANT, 0);
    class_register(gensym("box"), c);
    statistique_class = c;
    lyr::frame::post_banner("lyr.statistic");
}

LYR_MODULE_ENTRIES(statistique_setup)
