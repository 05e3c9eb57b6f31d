// A small signal object with one fault planted on purpose, chosen when it is
// built (PLANT): "none" (a clean object), "malloc" (a heap call in the perform
// routine), "lock" (a mutex taken in the perform routine), "nan" (NaN written
// to the output), "leak" (a buffer never given back), "proxy" (an inlet proxy
// never given back). The validator must pass
// the clean one and fail every other.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>

#include "host_api.h"
#include "module_frame.h"

#ifndef PLANT
#define PLANT none
#endif
#define PLANT_NAME_(p) #p
#define PLANT_NAME(p) PLANT_NAME_(p)

using namespace hostapi;

namespace {

bool planted(const char* fault) { return std::strcmp(PLANT_NAME(PLANT), fault) == 0; }

struct t_planted {
    t_pxobject header;
    void* out_signal;
    void* out_float;
    float* buffer;
    void* proxy;
    long inlet;
    int32_t gain;
};

t_class* planted_class;
std::mutex planted_lock;

t_int* planted_perform(t_int* w) {
    auto* x = reinterpret_cast<t_planted*>(w[1]);
    auto* in = reinterpret_cast<t_sample*>(w[2]);
    auto* out = reinterpret_cast<t_sample*>(w[3]);
    const auto n = static_cast<int>(w[4]);
    if (planted("malloc")) {
        void* volatile scratch = std::malloc(64);
        std::free(scratch);
    }
    if (planted("lock")) {
        std::lock_guard<std::mutex> guard(planted_lock);
        x->buffer[0] = 1.0f;
    }
    for (int i = 0; i < n; ++i) out[i] = std::isfinite(in[i]) ? in[i] * 0.5f : 0.0f;
    if (planted("nan") && n > 0) out[0] = std::numeric_limits<float>::quiet_NaN();
    return w + 5;
}

void planted_dsp(t_planted* x, t_signal** sp, short*) {
    dsp_add(planted_perform, 4, reinterpret_cast<t_int>(x), reinterpret_cast<t_int>(sp[0]->s_vec),
            reinterpret_cast<t_int>(sp[1]->s_vec), static_cast<t_int>(sp[0]->s_n));
}

// A float in answers half of it, as a finite number when the input is finite.
void planted_float(t_planted* x, double f) { outlet_float(x->out_float, f / 2 * x->gain); }

void* planted_new(t_symbol*, long argc, t_atom* argv) {
    auto* x = static_cast<t_planted*>(object_alloc(planted_class));
    if (!x) return nullptr;
    x->gain = 1;
    x->buffer = reinterpret_cast<float*>(sysmem_newptr(16 * sizeof(float)));
    if (!x->buffer) return nullptr;
    z_dsp_setup(&x->header, 1);
    x->proxy = proxy_new(x, 1, &x->inlet);
    x->out_float = floatout(x);
    x->out_signal = outlet_new(x, "signal");
    attr_args_process(x, static_cast<short>(argc), argv);
    return x;
}

void planted_free(t_planted* x) {
    z_dsp_free(&x->header);
    if (!planted("leak")) sysmem_freeptr(x->buffer);
    if (!planted("proxy")) object_free(x->proxy);
    notify_free(&x->header.z_ob);
}

}  // namespace

LYR_MAIN_WARNING_OFF
LYR_EXPORT int main(void) {
    t_class* c = class_new("lyr.planted~", reinterpret_cast<method>(planted_new),
                           reinterpret_cast<method>(planted_free), sizeof(t_planted), nullptr, A_GIMME, 0);
    class_addmethod(c, reinterpret_cast<method>(planted_float), "float", A_FLOAT, 0);
    class_addmethod(c, reinterpret_cast<method>(planted_dsp), "dsp", A_CANT, 0);
    class_dspinit(c);
    class_register(gensym("box"), c);
    planted_class = c;
    lyr::frame::Attribute(c, "gain", "long", offsetof(t_planted, gain))
        .label("Gain")
        .default_value("1")
        .save()
        .clip(0, 10);
    return 0;
}
LYR_MAIN_WARNING_ON
