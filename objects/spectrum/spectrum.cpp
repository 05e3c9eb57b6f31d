// lyr.spectrum~: magnitudes of overlapped FFT frames, sent as lists at a polling interval.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <limits>
#include <new>
#include <optional>

#include "module_frame.h"
#include "spectrum_record.h"

using namespace hostapi;
using lyr::frame::as_method;

namespace {

t_class* spectrum_class = nullptr;

constexpr const char* kInlets[] = {"(Signal) Input"};
constexpr const char* kOutlets[] = {"(List) Spectrum"};

void spectrum_tick(t_spectrum* x);

void* spectrum_new(t_symbol*, long argc, t_atom* argv) {
    auto* x = static_cast<t_spectrum*>(object_alloc(spectrum_class));
    if (!x) return nullptr;
    new (&x->core) lyr::spectrum::Spectrum{};
    new (&x->logamp) std::atomic<long>{1};
    // Creation arguments stand before the first attribute name: in
    // "@interval 500" the 500 belongs to the attribute, not to the overlap.
    const long positional = lyr::frame::creation_argument_count(argc, argv);
    auto integer_argument = [&](long i) -> int32_t {
        return i < positional && atom_gettype(&argv[i]) == A_LONG ? atom_getlong(&argv[i]) : 0;
    };
    const int32_t window_size = integer_argument(0);
    const int32_t overlap = integer_argument(1);
    lyr::spectrum::Spectrum& core = x->core;
    if (lyr::spectrum::spectrum_open(core, window_size, overlap, sys_getsr(),
                                   lyr::frame::host_allocator(), lyr::frame::host_reporter())) {
        x->list_atoms = reinterpret_cast<t_atom*>(sysmem_newptr(static_cast<long>(sizeof(t_atom) * core.list_capacity)));
        if (x->list_atoms) {
            for (int32_t k = 0; k < core.list_capacity; ++k) atom_setfloat(&x->list_atoms[k], 0.0);
        } else {
            lyr::spectrum::spectrum_close(core);
            post("%s", lyr::spectrum::kNoMemoryMessage);
        }
    }
    x->domain[0] = core.domain[0];
    x->domain[1] = core.domain[1];
    x->smooth = 5;
    x->logfreq = 0;
    x->interval = 10;
    // The first tick comes after the initial interval, whatever the attribute arguments set.
    x->clock = clock_new(x, as_method(spectrum_tick));
    clock_fdelay(x->clock, static_cast<double>(lyr::spectrum::kFirstTickDelay));
    z_dsp_setup(&x->ob, 1);
    x->outlet = listout(x);
    attr_args_process(x, argc, argv);
    return x;
}

void spectrum_free(t_spectrum* x) {
    z_dsp_free(&x->ob);
    if (x->clock) {
        clock_unset(x->clock);
        object_free(x->clock);
    }
    lyr::spectrum::spectrum_close(x->core);
    sysmem_freeptr(x->list_atoms);
    x->core.~Spectrum();
    x->logamp.~atomic();
    notify_free(&x->ob.z_ob);
}

t_max_err spectrum_domain_set(t_spectrum* x, void*, long argc, t_atom* argv) {
    auto edge = [&](long i) -> std::optional<float> {
        if (!argv || i >= argc) return std::nullopt;
        const long type = atom_gettype(&argv[i]);
        if (type != A_LONG && type != A_FLOAT) return std::nullopt;
        return static_cast<float>(atom_getfloat(&argv[i]));
    };
    lyr::spectrum::spectrum_set_domain(x->core, edge(0), edge(1));
    x->domain[0] = x->core.domain[0];
    x->domain[1] = x->core.domain[1];
    return MAX_ERR_NONE;
}

t_max_err spectrum_logamp_set(t_spectrum* x, void*, long argc, t_atom* argv) {
    if (const auto v = lyr::frame::attribute_long(argc, argv)) x->logamp.store(*v, std::memory_order_relaxed);
    return MAX_ERR_NONE;
}

void send_list(void* context, int32_t, const float* values, int32_t count) {
    auto* x = static_cast<t_spectrum*>(context);
    for (int32_t k = 0; k < count; ++k) atom_setfloat(&x->list_atoms[k], values[k]);
    outlet_list(x->outlet, nullptr, static_cast<short>(count), x->list_atoms);
}

// An attribute's long as the core's 32-bit setting: beyond that range, its nearest end.
int32_t setting(long value) {
    return static_cast<int32_t>(std::clamp<long>(value, std::numeric_limits<int32_t>::min(),
                                                 std::numeric_limits<int32_t>::max()));
}

void spectrum_tick(t_spectrum* x) {
    const lyr::spectrum::PollSettings settings{setting(x->logfreq), setting(x->smooth), setting(x->resize)};
    lyr::spectrum::spectrum_poll(x->core, settings, send_list, x);
    clock_delay(x->clock, x->interval);
}

t_int* spectrum_perform(t_int* w) {
    auto* x = reinterpret_cast<t_spectrum*>(w[1]);
    const auto* in = reinterpret_cast<const t_sample*>(w[2]);
    const auto n = static_cast<int32_t>(w[3]);
    if (!x->ob.z_disabled) lyr::spectrum::spectrum_process(x->core, in, n, setting(x->logamp.load(std::memory_order_relaxed)));
    return w + 4;
}

void spectrum_dsp(t_spectrum* x, t_signal** sp, short*) {
    lyr::spectrum::spectrum_set_sample_rate(x->core, sp[0]->s_sr);
    dsp_add(spectrum_perform, 3, reinterpret_cast<t_int>(x), reinterpret_cast<t_int>(sp[0]->s_vec),
            static_cast<t_int>(sp[0]->s_n));
}

void spectrum_assist(t_spectrum*, void*, long kind, long index, char* text) {
    lyr::frame::assist_text(kind, index, text, kInlets, kOutlets);
}

}  // namespace

static void spectrum_setup() {
    t_class* c = class_new("lyr.spectrum~", as_method(spectrum_new), as_method(spectrum_free), sizeof(t_spectrum),
                           nullptr, A_GIMME, 0);
    class_addmethod(c, as_method(spectrum_dsp), "dsp", A_CANT, 0);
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

    lyr::frame::Attribute::array(c, "domain", "float32", 2, static_cast<long>(offsetof(t_spectrum, domain)))
        .label("Low and high domain range values (X-Axis)")
        .save()
        .setter(as_method(spectrum_domain_set));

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

    lyr::frame::Attribute(c, "smooth", "long", static_cast<long>(offsetof(t_spectrum, smooth)))
        .default_value("5")
        .save()
        .clip_min(1);

    lyr::frame::post_banner("lyr.spectrum~");
}

LYR_MODULE_ENTRIES(spectrum_setup)
