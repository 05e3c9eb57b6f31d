// The signal chain and logical time: "dsp" to every signal object, and runs that
// take vectors and clocks in time order.
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "embedded_host.h"
#include "host_state.h"

namespace lyr::host {

// The signal chain: every signal object gets "dsp" with one record per signal
// inlet and outlet, in creation order, and adds its perform routines.
void Host::dsp(bool on) {
    HostState& s = state();
    s.chain.clear();
    s.buffers.clear();
    for (auto& [n, x] : s.instances) x->o_host->in_chain = false;
    if (!on) {
        s.dsp_on = false;
        return;
    }
    if (!s.dsp_on) {
        s.dsp_on = true;
        s.dsp_start = s.now;
        s.vectors_run = 0;
        for (auto& [x, src] : s.sources) src.phase = 0;
    } else {
        // Rebuilt while running (a new signal object, a new vector size): the next
        // vector starts where the old chain's next one would have, then the new
        // chain's vector size and rate count.
        s.dsp_start += static_cast<double>(s.vectors_run) * s.chain_vector_size * 1000.0 / s.chain_sample_rate;
        s.vectors_run = 0;
    }
    s.chain_vector_size = s.vector_size;
    s.chain_sample_rate = s.sample_rate;
    const int vs = s.vector_size;
    for (auto& [n, x] : s.instances) {
        if (!x->o_class->dsp) continue;
        const t_method_binding* m = x->o_class->find("dsp");
        if (!m) continue;
        auto b = std::make_unique<SignalBuffers>();
        b->owner = x;
        long ins = x->o_host->signal_inlets;
        long outs = std::count_if(x->o_host->outlets.begin(), x->o_host->outlets.end(),
                                  [](const t_host_outlet* o) { return o->type == "signal"; });
        b->inputs.assign(static_cast<size_t>(ins), std::vector<t_sample>(static_cast<size_t>(vs), 0.0f));
        b->outputs.assign(static_cast<size_t>(outs), std::vector<t_sample>(static_cast<size_t>(vs), 0.0f));
        for (auto& v : b->inputs) b->records.push_back({vs, v.data(), static_cast<float>(s.sample_rate)});
        for (auto& v : b->outputs) b->records.push_back({vs, v.data(), static_cast<float>(s.sample_rate)});
        std::vector<t_signal*> pointers;
        for (auto& r : b->records) pointers.push_back(&r);
        std::vector<short> counts(pointers.size(), 0);
        if (ins > 0 && s.sources.count(x)) counts[0] = 1;
        s.building_owner = x;
        reinterpret_cast<void (*)(void*, t_signal**, short*)>(m->fn)(x, pointers.data(), counts.data());
        s.building_owner = nullptr;
        x->o_host->in_chain = true;
        s.buffers.push_back(std::move(b));
    }
}

// The audio path: every perform routine of the chain, once per vector. Nothing
// in here may allocate, lock or wait (checked under the real-time sanitizer).
static void perform_chain(ChainEntry* entries, size_t count) LYR_NONBLOCKING {
    for (size_t i = 0; i < count; ++i) {
        auto routine = reinterpret_cast<t_perfroutine>(entries[i].words[0]);
        routine(entries[i].words.data());
    }
}

static void run_vector(HostState& s) {
    s.begin_event();
    for (auto& b : s.buffers) {
        if (!b->inputs.empty()) {
            auto it = s.sources.find(b->owner);
            auto& in = b->inputs[0];
            if (it != s.sources.end()) fill_source(it->second, in.data(), static_cast<int>(in.size()), s.chain_sample_rate);
            else std::fill(in.begin(), in.end(), 0.0f);
        }
    }
    if (s.perform_observer) s.perform_observer(s.perform_observer_context, true);
    perform_chain(s.chain.data(), s.chain.size());
    if (s.perform_observer) s.perform_observer(s.perform_observer_context, false);
    write_recordings(s);
}

void Host::run_ms(double ms) {
    HostState& s = state();
    const double start = s.now;
    if (!std::isfinite(ms)) throw HostError("the duration must be a finite number");
    const double until = s.now + std::max(ms, 0.0);
    // Far beyond this a double no longer tells one sample or clock tick from the next.
    constexpr double kLatest = 1e12;  // ms, about 31 years
    if (until > kLatest) throw HostError("logical time would pass 1e12 ms");
    constexpr double epsilon = 1e-9;
    constexpr int64_t vectors_between_reports = 512;
    for (;;) {
        t_host_clock* next = nullptr;
        for (auto& [n, x] : s.instances)
            for (auto* k : x->o_host->clocks)
                if (k->armed && (!next || k->due < next->due || (k->due == next->due && k->sequence < next->sequence)))
                    next = k;
        double vector_time = std::numeric_limits<double>::infinity();
        if (s.dsp_on)
            vector_time = s.dsp_start + static_cast<double>(s.vectors_run) * s.chain_vector_size * 1000.0 / s.chain_sample_rate;
        if (next && next->due <= until + epsilon && next->due <= vector_time + epsilon) {
            s.now = std::max(s.now, next->due);
            next->armed = false;
            s.begin_event();
            reinterpret_cast<void (*)(void*)>(next->routine)(next->owner);
        } else if (vector_time < until - epsilon) {
            s.now = std::max(s.now, vector_time);
            run_vector(s);
            ++s.vectors_run;
            if (s.progress && s.vectors_run % vectors_between_reports == 0)
                s.progress(s.progress_context, s.now - start, until - start);
        } else {
            break;
        }
    }
    s.now = until;
    // A file is complete whenever time stands still.
    if (const std::string failed = flush_recordings(s); failed.size()) throw HostError("cannot write " + failed);
}

void Host::run_samples(int64_t samples) { run_ms(static_cast<double>(samples) * 1000.0 / state().sample_rate); }
double Host::now_ms() const { return state().now; }

void Host::set_disabled(const std::string& name, bool disabled) {
    t_object* x = instance_or_throw(name);
    if (!x->o_class->dsp) throw HostError(name + " is not a signal object");
    reinterpret_cast<t_pxobject*>(x)->z_disabled = disabled ? 1 : 0;
}

}  // namespace lyr::host
