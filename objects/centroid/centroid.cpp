// lyr.centroid~: the spectral centroid of overlapped FFT frames, in Hz, as a signal.
#include <atomic>
#include <cstddef>
#include <new>

#include "centroid_core.h"
#include "centroid_record.h"
#include "module_frame.h"

using namespace hostapi;

namespace {

t_class* centroid_class = nullptr;

constexpr const char* kInlets[] = {"(Signal) Input"};
constexpr const char* kOutlets[] = {"(Signal) Centroid"};

void* centroid_new(t_symbol*, long argc, t_atom* argv) {
    auto* x = static_cast<t_centroid*>(object_alloc(centroid_class));
    if (!x) return nullptr;
    new (&x->core) lyr::centroid::Centroid{};
    // Attribute arguments first: the arguments below never touch "logamp".
    attr_args_process(x, argc, argv);
    // Creation arguments stand before the first attribute name: in
    // "@logamp 1" the 1 is the attribute's value, not an overlap.
    const long positional = lyr::frame::creation_argument_count(argc, argv);
    const int64_t window_size = positional > 0 && atom_gettype(&argv[0]) == A_LONG ? atom_getlong(&argv[0]) : 0;
    const int64_t overlap = positional > 1 && atom_gettype(&argv[1]) == A_LONG ? atom_getlong(&argv[1]) : -1;
    lyr::centroid::setup(x->core, window_size, overlap, lyr::frame::host_allocator(), lyr::frame::host_reporter());
    z_dsp_setup(&x->ob, 1);
    outlet_new(x, "signal");
    return x;
}

void centroid_free(t_centroid* x) {
    z_dsp_free(&x->ob);
    lyr::centroid::release(x->core);
    x->core.~Centroid();
    notify_free(&x->ob.z_ob);
}

t_int* centroid_perform(t_int* w) {
    auto* x = reinterpret_cast<t_centroid*>(w[1]);
    const auto* in = reinterpret_cast<const t_sample*>(w[2]);
    auto* out = reinterpret_cast<t_sample*>(w[3]);
    const auto n = static_cast<int32_t>(w[4]);
    if (!x->ob.z_disabled) lyr::centroid::process(x->core, in, out, n);
    return w + 5;
}

void centroid_dsp(t_centroid* x, t_signal** sp, short*) {
    x->core.sample_rate.store(static_cast<float>(sp[0]->s_sr), std::memory_order_relaxed);
    // Frames that could not be had at creation are tried again here, off the audio thread.
    lyr::centroid::take_frames(x->core);
    dsp_add(centroid_perform, 4, reinterpret_cast<t_int>(x), reinterpret_cast<t_int>(sp[0]->s_vec),
            reinterpret_cast<t_int>(sp[1]->s_vec), static_cast<t_int>(sp[0]->s_n));
}

t_max_err centroid_logamp_set(t_centroid* x, void*, long argc, t_atom* argv) {
    if (const auto v = lyr::frame::attribute_long(argc, argv)) x->core.logamp.store(*v, std::memory_order_relaxed);
    return MAX_ERR_NONE;
}

void centroid_assist(t_centroid*, void*, long kind, long index, char* text) {
    lyr::frame::assist_text(kind, index, text, kInlets, kOutlets);
}

}  // namespace

static void centroid_setup() {
    using lyr::frame::as_method;
    t_class* c = class_new("lyr.centroid~", as_method(centroid_new), as_method(centroid_free), sizeof(t_centroid),
                           nullptr, A_GIMME, 0);
    class_addmethod(c, as_method(centroid_dsp), "dsp", A_CANT, 0);
    class_addmethod(c, as_method(centroid_assist), "assist", A_CANT, 0);
    class_dspinit(c);
    class_register(gensym("box"), c);
    centroid_class = c;

    // Stored as an atomic word: the perform routine reads it on the audio thread.
    lyr::frame::Attribute(c, "logamp", "long",
                          static_cast<long>(offsetof(t_centroid, core) + offsetof(lyr::centroid::Centroid, logamp)))
        .label("Amplitude scale")
        .style("enumindex")
        .enumvals("Linear \"Logarithmic")
        .default_value("0")
        .save()
        .setter(as_method(centroid_logamp_set));

    lyr::frame::post_banner("lyr.centroid~");
}

LYR_MODULE_ENTRIES(centroid_setup)
