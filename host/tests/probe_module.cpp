// A small module that exercises the host: it echoes what reaches it, with the
// inlet it came from, and offers every kind of attribute, a clock and a
// perform routine. Built twice: as lyr.probe~, with both entry points, and with
// PROBE_MAIN_ONLY as lyr.probe.main~, exporting only main as older modules do.
#include "host_api.h"
#include "module_frame.h"

using namespace hostapi;

#ifdef PROBE_MAIN_ONLY
#define PROBE_CLASS "lyr.probe.main~"
#else
#define PROBE_CLASS "lyr.probe~"
#endif

namespace {

// Record for one probe instance, allocated by the host at sizeof(t_probe). probe_new fills every
// field except untouched, whose bytes stay as allocation left them; the "untouched" message
// reports them.
struct t_probe {
    t_pxobject header;
    void* out_list;
    void* out_float;
    void* out_int;
    void* out_signal;
    // Proxy for inlet 1. While a message comes through it, the proxy keeps that inlet's number in
    // inlet, where proxy_getinlet reads it.
    void* proxy;
    long inlet;
    // Its callback is probe_tick; period decides whether each tick arms it again.
    void* clock;
    long gain;       // attribute "gain": long, clipped to 0..10
    float ratio;     // attribute "ratio": float32
    float range[2];  // attribute "range": float32[2] with a custom setter
    // Counts every call of probe_range_set, including calls that leave range unchanged.
    int32_t setter_calls;
    int32_t bangs;  // bangs received, for "bangs"
    int32_t ticks;
    int32_t period;              // clock period in ms, 0 stops it
    long span;                   // attribute "span": long, unclipped
    unsigned char untouched[4];  // never set: "untouched" reports how the host handed the record over
};

t_class* probe_class;

// Each tick counts and sends the running total on the int outlet, then re-arms only while period
// is positive. After "every 100", ticks come at 100, 200, 300 ms; after "after 250", just one
// comes at 250.
void probe_tick(t_probe* x) {
    ++x->ticks;
    outlet_int(x->out_int, x->ticks);
    if (x->period > 0) clock_delay(x->clock, x->period);
}

void probe_int(t_probe* x, t_atom_long n) {
    t_atom a[2];
    // The inlet the int arrived through: 7 sent to the right inlet leaves as "int 1 7", and to the
    // left as "int 0 7".
    atom_setlong(a, proxy_getinlet(&x->header.z_ob));
    atom_setlong(a + 1, n);
    outlet_anything(x->out_list, gensym("int"), 2, a);
}

void probe_list(t_probe* x, t_symbol*, long argc, t_atom* argv) {
    outlet_list(x->out_list, nullptr, static_cast<short>(argc), argv);
}

void probe_bang(t_probe* x) {
    ++x->bangs;
    outlet_bang(x->out_list);
}

void probe_bangs(t_probe* x) {
    t_atom a;
    atom_setlong(&a, x->bangs);
    outlet_anything(x->out_list, gensym("bangs"), 1, &a);
}

// "every N": the clock fires every N ms from now; 0 stops it.
void probe_every(t_probe* x, t_atom_long ms) {
    // period is set before arming, so probe_tick re-arms with the same interval. A negative value
    // goes to unset, as 0 does.
    x->period = ms;
    if (ms > 0) clock_delay(x->clock, ms);
    else clock_unset(x->clock);
}

// "after MS": the clock fires once, MS ms from now.
void probe_after(t_probe* x, double ms) {
    // A zero period makes the coming tick a single one, because probe_tick then does not re-arm.
    x->period = 0;
    clock_fdelay(x->clock, ms);
}

void probe_half(t_probe* x, double f) { outlet_float(x->out_float, f / 2); }

void probe_state(t_probe* x) {
    // Five values in a fixed order: gain, ratio, range low, range high, setter_calls.
    t_atom a[5];
    atom_setlong(a, x->gain);
    atom_setfloat(a + 1, x->ratio);
    atom_setfloat(a + 2, x->range[0]);
    atom_setfloat(a + 3, x->range[1]);
    atom_setlong(a + 4, x->setter_calls);
    outlet_anything(x->out_list, gensym("state"), 5, a);
}

void probe_untouched(t_probe* x) {
    t_atom a[4];
    for (int i = 0; i < 4; ++i) atom_setlong(a + i, x->untouched[i]);
    outlet_anything(x->out_list, gensym("untouched"), 4, a);
}

void probe_getspan(t_probe* x) {
    t_atom a;
    atom_setlong(&a, x->span);
    outlet_anything(x->out_list, gensym("span"), 1, &a);
}

t_max_err probe_range_set(t_probe* x, void*, long argc, t_atom* argv) {
    // Counted before the check, so a rejected call still shows in "state".
    ++x->setter_calls;
    // Needs two non-symbol atoms; otherwise range keeps its values and the call still returns no
    // error.
    if (argc >= 2 && argv[0].a_type != A_SYM && argv[1].a_type != A_SYM) {
        // Either order is accepted: "range 3 1" stores 1, then 3.
        float lo = static_cast<float>(atom_getfloat(argv)), hi = static_cast<float>(atom_getfloat(argv + 1));
        x->range[0] = lo < hi ? lo : hi;  // kept in order
        x->range[1] = lo < hi ? hi : lo;
    }
    return MAX_ERR_NONE;
}

t_int* probe_perform(t_int* w) {
    // w[1] to w[4] are the four values probe_dsp gave dsp_add. Returning w + 5 steps past them and
    // the routine's own slot to the next routine in the chain.
    auto* x = reinterpret_cast<t_probe*>(w[1]);
    auto* in = reinterpret_cast<t_sample*>(w[2]);
    auto* out = reinterpret_cast<t_sample*>(w[3]);
    auto n = static_cast<int>(w[4]);
    // While disabled, the output vector is left unwritten.
    if (x->header.z_disabled) return w + 5;
    // Gain scales each sample, so gain 0 gives silence and gain 2 doubles the input.
    for (int i = 0; i < n; ++i) out[i] = in[i] * static_cast<float>(x->gain);
    return w + 5;
}

void probe_dsp(t_probe* x, t_signal** sp, short*) {
    // sp[0] is the signal inlet and sp[1] the signal outlet. The inlet's vector size becomes the
    // loop count in probe_perform.
    dsp_add(probe_perform, 4, reinterpret_cast<t_int>(x), reinterpret_cast<t_int>(sp[0]->s_vec),
            reinterpret_cast<t_int>(sp[1]->s_vec), static_cast<t_int>(sp[0]->s_n));
}

void probe_assist(t_probe*, void*, long kind, long index, char* text) {
    static const char* const inlets[] = {"(Signal) In", "Right"};
    static const char* const outlets[] = {"(Signal) Out", "Ticks", "Halves", "Echo"};
    lyr::frame::assist_text(kind, index, text, inlets, outlets);
}

void* probe_new(t_symbol*, long argc, t_atom* argv) {
    auto* x = static_cast<t_probe*>(object_alloc(probe_class));
    if (!x) return nullptr;
    // Every field is set here: the record may come uncleared.
    x->gain = 1;
    x->ratio = 0.5f;
    x->range[0] = x->range[1] = 0.0f;
    x->setter_calls = 0;
    x->bangs = 0;
    x->ticks = 0;
    x->period = 0;
    x->span = 0;
    x->inlet = 0;
    // A leading int argument sets gain before attr_args_process, so a later "@gain" argument still
    // overrides it.
    if (argc > 0 && atom_gettype(argv) == A_LONG) x->gain = atom_getlong(argv);
    x->clock = clock_new(x, reinterpret_cast<method>(probe_tick));
    // One signal inlet. z_disabled is cleared right after, so probe_perform does its work from the
    // first vector.
    z_dsp_setup(&x->header, 1);
    x->header.z_disabled = 0;
    x->proxy = proxy_new(x, 1, &x->inlet);
    // Each new outlet is placed left of those before it, so the signal outlet made last is
    // leftmost. This matches the assist names in order: signal, Ticks (int), Halves (float), Echo
    // (list).
    x->out_list = outlet_new(x, nullptr);
    x->out_float = floatout(x);
    x->out_int = intout(x);
    x->out_signal = outlet_new(x, "signal");
    attr_args_process(x, argc, argv);
    return x;
}

void probe_free(t_probe* x) {
    z_dsp_free(&x->header);
    // Unset before it is freed, so no pending tick can reach a record that is being freed.
    clock_unset(x->clock);
    object_free(x->clock);
    object_free(x->proxy);
    notify_free(&x->header.z_ob);
}

}  // namespace

static void probe_setup() {
    t_class* c = class_new(PROBE_CLASS, reinterpret_cast<method>(probe_new), reinterpret_cast<method>(probe_free),
                           sizeof(t_probe), nullptr, A_GIMME, 0);
    class_addmethod(c, reinterpret_cast<method>(probe_int), "int", A_LONG, 0);
    class_addmethod(c, reinterpret_cast<method>(probe_list), "list", A_GIMME, 0);
    class_addmethod(c, reinterpret_cast<method>(probe_bang), "bang", 0);
    class_addmethod(c, reinterpret_cast<method>(probe_every), "every", A_LONG, 0);
    class_addmethod(c, reinterpret_cast<method>(probe_half), "half", A_FLOAT, 0);
    class_addmethod(c, reinterpret_cast<method>(probe_after), "after", A_FLOAT, 0);
    class_addmethod(c, reinterpret_cast<method>(probe_state), "state", 0);
    class_addmethod(c, reinterpret_cast<method>(probe_getspan), "getspan", 0);
    class_addmethod(c, reinterpret_cast<method>(probe_bangs), "bangs", 0);
    class_addmethod(c, reinterpret_cast<method>(probe_untouched), "untouched", 0);
    class_addmethod(c, reinterpret_cast<method>(probe_dsp), "dsp", A_CANT, 0);
    class_addmethod(c, reinterpret_cast<method>(probe_assist), "assist", A_CANT, 0);
    class_dspinit(c);
    class_register(gensym("box"), c);
    probe_class = c;
    // gain is stored as a long and clipped to 0..10, so "gain 20" stores 10.
    lyr::frame::Attribute(c, "gain", "long", offsetof(t_probe, gain))
        .label("Gain")
        .order("1")
        .default_value("1")
        .save()
        .clip(0, 10);
    lyr::frame::Attribute(c, "ratio", "float32", offsetof(t_probe, ratio)).style("onoff").default_value("0.5");
    // Two float32 values whose writes go through probe_range_set, which orders them, instead of
    // being stored directly.
    lyr::frame::Attribute::array(c, "range", "float32", 2, offsetof(t_probe, range))
        .label("Range")
        .save()
        .setter(reinterpret_cast<method>(probe_range_set));
    lyr::frame::Attribute(c, "span", "long", offsetof(t_probe, span)).save();
    lyr::frame::post_banner(PROBE_CLASS);
}

#ifdef PROBE_MAIN_ONLY
LYR_MAIN_WARNING_OFF
LYR_EXPORT int main(void) {
    probe_setup();
    return 0;
}
LYR_MAIN_WARNING_ON
#else
LYR_MODULE_ENTRIES(probe_setup)
#endif
