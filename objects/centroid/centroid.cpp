// lyr.centroid~: the spectral centroid of overlapped FFT frames, in Hz, as a signal.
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
    x->logamp = 0;
    x->has_core = false;
    // Attribute arguments first, as their console lines come before the
    // core's; the arguments below never touch "logamp".
    attr_args_process(x, argc, argv);
    // Creation arguments stand before the first attribute name: in
    // "@logamp 1" the 1 is the attribute's value, not an overlap. Missing
    // ones are 0 and -1, which the core reports and replaces.
    const long positional = lyr::frame::creation_argument_count(argc, argv);
    lyr::centroid::Settings settings;
    settings.window_size = positional > 0 && atom_gettype(&argv[0]) == A_LONG ? atom_getlong(&argv[0]) : 0;
    settings.overlap = positional > 1 && atom_gettype(&argv[1]) == A_LONG ? atom_getlong(&argv[1]) : -1;
    settings.logamp = x->logamp;
    new (&x->core) lyr::centroid::Centroid(settings, lyr::frame::host_allocator(), lyr::frame::host_reporter());
    new (&x->samples32) lyr::frame::SampleScratch{};
    x->has_core = true;
    z_dsp_setup(&x->ob, 1);
    x->ob.z_disabled = 0;
    outlet_new(x, "signal");
    return x;
}

void centroid_free(t_centroid* x) {
    z_dsp_free(&x->ob);
    x->samples32.release();
    x->core.~Centroid();
    notify_free(&x->ob.z_ob);
}

t_int* centroid_perform(t_int* w) {
    auto* x = reinterpret_cast<t_centroid*>(w[1]);
    const auto* in = reinterpret_cast<const t_sample*>(w[2]);
    auto* out = reinterpret_cast<t_sample*>(w[3]);
    const auto n = static_cast<int32_t>(w[4]);
    if (!x->ob.z_disabled) x->core.process(in, out, n);
    return w + 5;
}

void centroid_dsp(t_centroid* x, t_signal** sp, short*) {
    // Buffers that could not be had at creation are tried again here, off the audio thread.
    x->core.start_signal(static_cast<float>(sp[0]->s_sr));
    dsp_add(centroid_perform, 4, reinterpret_cast<t_int>(x), reinterpret_cast<t_int>(sp[0]->s_vec),
            reinterpret_cast<t_int>(sp[1]->s_vec), static_cast<t_int>(sp[0]->s_n));
}

// The 64-bit chain: the same computation on 32-bit copies of the vectors.
void centroid_perform64(t_centroid* x, t_object*, double** ins, long, double** outs, long, long frames, long, void*) {
    if (x->ob.z_disabled) return;
    lyr::frame::perform_narrowed(x->samples32, ins[0], outs[0], frames, [x](const float* in, float* out, long n) {
        x->core.process(in, out, static_cast<int32_t>(n));
    });
}

void centroid_dsp64(t_centroid* x, t_object* chain, short*, double sample_rate, long max_frames, long) {
    x->core.start_signal(static_cast<float>(sample_rate));
    if (!x->samples32.reserve(2, max_frames))
        post("lyr.centroid~ : not enough memory for the 64-bit chain, output held at 0");
    object_method(chain, gensym("dsp_add64"), x, reinterpret_cast<t_perfroutine64>(centroid_perform64), 0L, nullptr);
}

t_max_err centroid_logamp_set(t_centroid* x, void*, long argc, t_atom* argv) {
    if (const auto v = lyr::frame::attribute_long(argc, argv)) {
        x->logamp = *v;
        if (x->has_core) x->core.set_logamp(*v);
    }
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
    class_addmethod(c, as_method(centroid_dsp64), "dsp64", A_CANT, 0);
    class_addmethod(c, as_method(centroid_assist), "assist", A_CANT, 0);
    class_dspinit(c);
    class_register(gensym("box"), c);
    centroid_class = c;

    lyr::frame::Attribute(c, "logamp", "long", static_cast<long>(offsetof(t_centroid, logamp)))
        .label("Amplitude scale")
        .style("enumindex")
        .enumvals("Linear \"Logarithmic")
        .default_value("0")
        .save()
        .setter(as_method(centroid_logamp_set));

    lyr::frame::post_banner("lyr.centroid~");
}

LYR_MODULE_ENTRIES(centroid_setup)
