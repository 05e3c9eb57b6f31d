// lyr.spectrum~: magnitudes of overlapped FFT frames, sent as lists at a polling interval.
#include <cstddef>
#include <new>
#include <optional>

#include "module_frame.h"
#include "spectrum_record.h"

using namespace hostapi;
using lyr::frame::as_method;

namespace {

// Set once by spectrum_setup and used by spectrum_new to allocate each object.
t_class* spectrum_class = nullptr;

constexpr const char* kInlets[] = {"(Signal) Input"};
constexpr const char* kOutlets[] = {"(List) Spectrum"};

void spectrum_tick(t_spectrum* x);

void* spectrum_new(t_symbol*, long argc, t_atom* argv) {
    auto* x = static_cast<t_spectrum*>(object_alloc(spectrum_class));
    if (!x) return nullptr;
    // Creation arguments stand before the first attribute name: in
    // "@interval 500" the 500 belongs to the attribute, not to the overlap.
    const long positional = lyr::frame::creation_argument_count(argc, argv);
    auto integer_argument = [&](long i) -> int64_t {
        // A missing or non-int positional argument reads as 0, which the core treats as invalid:
        // it posts a line and falls back to its default window size or overlap.
        return i < positional && atom_gettype(&argv[i]) == A_LONG ? atom_getlong(&argv[i]) : 0;
    };
    const lyr::spectrum::Settings settings{.companion_bytes = sizeof(t_atom),
                                           .window_size = integer_argument(0),
                                           .overlap = integer_argument(1),
                                           .sample_rate = sys_getsr()};
    // The record may come uncleared: every field is set here.
    new (&x->core) lyr::spectrum::Spectrum(settings, lyr::frame::host_allocator(), lyr::frame::host_reporter());
    new (&x->samples32) lyr::frame::SampleScratch{};
    const lyr::spectrum::Spectrum& core = x->core;
    // The attribute fields start as copies of the core's values, so saved and displayed attributes
    // match what the core uses.
    x->domain[0] = core.domain_low();
    x->domain[1] = core.domain_high();
    x->resize = core.resize();
    x->logamp = core.logamp();
    x->logfreq = core.logfreq();
    x->smooth = core.smooth();
    x->interval = 10;
    // The first tick comes after the initial interval, whatever the attribute arguments set.
    x->clock = clock_new(x, as_method(spectrum_tick));
    clock_fdelay(x->clock, static_cast<double>(lyr::spectrum::kFirstTickDelay));
    z_dsp_setup(&x->ob, 1);
    x->ob.z_disabled = 0;
    x->outlet = listout(x);
    // Attribute arguments are handled last, so their setters act on a fully built core and
    // overwrite the defaults set above.
    attr_args_process(x, argc, argv);
    return x;
}

void spectrum_free(t_spectrum* x) {
    // The object leaves the signal chain first, and the clock is unset, before the scratch and the
    // core are torn down that the perform and tick routines use.
    z_dsp_free(&x->ob);
    if (x->clock) {
        clock_unset(x->clock);
        object_free(x->clock);
    }
    x->samples32.release();
    x->core.~Spectrum();
    notify_free(&x->ob.z_ob);
}

t_max_err spectrum_domain_set(t_spectrum* x, void*, long argc, t_atom* argv) {
    // A missing or non-numeric edge is nullopt, which leaves that edge as it was.
    auto edge = [&](long i) -> std::optional<float> {
        if (!argv || i >= argc) return std::nullopt;
        const long type = atom_gettype(&argv[i]);
        if (type != A_LONG && type != A_FLOAT) return std::nullopt;
        return static_cast<float>(atom_getfloat(&argv[i]));
    };
    x->core.set_domain(edge(0), edge(1));
    // The core may correct the edges it was given, so the fields are read back from it.
    x->domain[0] = x->core.domain_low();
    x->domain[1] = x->core.domain_high();
    return MAX_ERR_NONE;
}

t_max_err spectrum_logamp_set(t_spectrum* x, void*, long argc, t_atom* argv) {
    if (const auto v = lyr::frame::attribute_long(argc, argv)) {
        x->logamp = *v;
        // logamp is passed to the core at once, where it is stored atomically because process
        // reads it on the audio side. logfreq, smooth and resize are copied in on each tick, since
        // only poll uses them.
        x->core.set_logamp(*v);
    }
    return MAX_ERR_NONE;
}

void send_list(void* context, int32_t, const float* values, int32_t count) {
    auto* x = static_cast<t_spectrum*>(context);
    // The companion block holds one t_atom per entry for list_capacity entries, at least half the
    // window or the resize length, so any count poll passes fits.
    auto* atoms = static_cast<t_atom*>(x->core.companion());
    for (int32_t k = 0; k < count; ++k) atom_setfloat(&atoms[k], values[k]);
    outlet_list(x->outlet, nullptr, static_cast<short>(count), atoms);
}

// Copies the tick-time attributes into the core, sends every fresh list, then schedules the next
// tick interval milliseconds on.
void spectrum_tick(t_spectrum* x) {
    x->core.set_logfreq(x->logfreq);
    x->core.set_smooth(x->smooth);
    x->core.set_resize(x->resize);
    x->core.poll(send_list, x);
    clock_delay(x->clock, x->interval);
}

t_int* spectrum_perform(t_int* w) {
    // The words follow the dsp_add call: the object, the input vector and the vector size.
    auto* x = reinterpret_cast<t_spectrum*>(w[1]);
    const auto* in = reinterpret_cast<const t_sample*>(w[2]);
    const auto n = static_cast<int32_t>(w[3]);
    if (!x->ob.z_disabled) x->core.process({in, static_cast<std::size_t>(n)});
    return w + 4;
}

void spectrum_dsp(t_spectrum* x, t_signal** sp, short*) {
    // The sample rate is refreshed each time the chain is built, because the domain edges are
    // turned into bins with it.
    x->core.set_sample_rate(sp[0]->s_sr);
    dsp_add(spectrum_perform, 3, reinterpret_cast<t_int>(x), reinterpret_cast<t_int>(sp[0]->s_vec),
            static_cast<t_int>(sp[0]->s_n));
}

// The 64-bit chain: the same analysis on the input narrowed to 32-bit samples.
void spectrum_perform64(t_spectrum* x, t_object*, double** ins, long, double**, long, long frames, long, void*) {
    if (x->ob.z_disabled) return;
    // The double input is narrowed into samples32, which spectrum_dsp64 sized for max_frames.
    lyr::frame::perform_narrowed(x->samples32, ins[0], nullptr, frames, [&](const float* in, float*, long n) {
        x->core.process({in, static_cast<std::size_t>(n)});
    });
}

void spectrum_dsp64(t_spectrum* x, t_object* chain, short*, double sample_rate, long max_frames, long) {
    x->core.set_sample_rate(static_cast<float>(sample_rate));
    // If the reserve fails, a line is posted and the routine is still added to the chain.
    if (!x->samples32.reserve(1, max_frames)) post("%s", lyr::spectrum::kNoMemoryMessage);
    object_method(chain, gensym("dsp_add64"), x, reinterpret_cast<t_perfroutine64>(spectrum_perform64), 0L, nullptr);
}

void spectrum_assist(t_spectrum*, void*, long kind, long index, char* text) {
    lyr::frame::assist_text(kind, index, text, kInlets, kOutlets);
}

}  // namespace

static void spectrum_setup() {
    t_class* c = class_new("lyr.spectrum~", as_method(spectrum_new), as_method(spectrum_free), sizeof(t_spectrum),
                           nullptr, A_GIMME, 0);
    class_addmethod(c, as_method(spectrum_dsp), "dsp", A_CANT, 0);
    class_addmethod(c, as_method(spectrum_dsp64), "dsp64", A_CANT, 0);
    class_addmethod(c, as_method(spectrum_assist), "assist", A_CANT, 0);
    class_dspinit(c);
    class_register(gensym("box"), c);
    spectrum_class = c;

    // "logamp" and "logfreq": a choice between a linear and a logarithmic scale.
    auto scale = [c](const char* name, long offset, const char* label, const char* default_text) {
        return lyr::frame::Attribute(c, name, "long", offset)
            .label(label)
            .style("enumindex")
            .enumvals("Linear \"Logarithmic")
            .default_value(default_text)
            .save();
    };
    scale("logamp", static_cast<long>(offsetof(t_spectrum, logamp)), "Amplitude scale", "1")
        .setter(as_method(spectrum_logamp_set));
    scale("logfreq", static_cast<long>(offsetof(t_spectrum, logfreq)), "Frequency scale", "0");

    // Two float32 edges in Hz go through spectrum_domain_set, so that the core checks them and the
    // bins are published.
    lyr::frame::Attribute::array(c, "domain", "float32", 2, static_cast<long>(offsetof(t_spectrum, domain)))
        .label("Low and high domain range values (X-Axis)")
        .save()
        .setter(as_method(spectrum_domain_set));

    // The interval is the delay in milliseconds between ticks, kept within the core's bounds.
    lyr::frame::Attribute(c, "interval", "long", static_cast<long>(offsetof(t_spectrum, interval)))
        .label("Polling interval")
        .default_value("10")
        .save()
        .clip(lyr::spectrum::kMinInterval, lyr::spectrum::kMaxInterval);

    lyr::frame::Attribute(c, "resize", "long", static_cast<long>(offsetof(t_spectrum, resize)))
        .label("Resize mode")
        .style("onoff")
        .default_value("0")
        .save();

    // A smooth value of 1 lets lists through unchanged, so lower values are clipped to 1.
    lyr::frame::Attribute(c, "smooth", "long", static_cast<long>(offsetof(t_spectrum, smooth)))
        .default_value("5")
        .save()
        .clip_min(1);

    lyr::frame::post_banner("lyr.spectrum~");
}

LYR_MODULE_ENTRIES(spectrum_setup)
