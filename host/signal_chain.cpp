// The signal chain and logical time: "dsp" to every signal object, and runs that
// take vectors and clocks in time order.
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "embedded_host.h"
#include "host_state.h"
#include "signal64.h"

namespace lyr::host {

namespace {

// Adds a "dsp64" routine of the object whose chain is being built.
void add_routine64(lyr::rules::Chain64&, t_object* x, t_perfroutine64 routine, long flags, void* user) {
    HostState& s = state();
    SignalBuffers* b = s.buffers.empty() ? nullptr : s.buffers.back().get();
    if (!b || b->owner != x) {
        post("dsp_add64: only the object being compiled may add a routine");
        return;
    }
    ChainEntry e;
    e.kind = ChainEntry::Perform64;
    e.owner = x;
    e.routine64 = routine;
    e.flags = flags;
    e.user = user;
    e.buffers = b;
    s.chain.push_back(std::move(e));
}

void add_wrapper_entry(HostState& s, ChainEntry::Kind kind, SignalBuffers* b) {
    ChainEntry e;
    e.kind = kind;
    e.owner = b->owner;
    e.buffers = b;
    s.chain.push_back(std::move(e));
}

}  // namespace

// The signal chain, compiled as Max 6 and later do it: every signal object, in
// creation order, gets "dsp64" with its connection counts, the sample rate and the
// vector size, and adds 64-bit routines; a class without "dsp64" gets "dsp" with one
// 32-bit record per signal inlet and outlet, and its routines run inside a wrapper
// that converts its vectors (the `chain64` switch off gives every class "dsp").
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
    const auto n = static_cast<size_t>(vs);
    for (auto& [name, x] : s.instances) {
        if (!x->o_class->dsp) continue;
        const t_method_binding* m64 = s.chain64 ? x->o_class->find("dsp64") : nullptr;
        const t_method_binding* m = m64 ? nullptr : x->o_class->find("dsp");
        if (!m64 && !m) continue;
        auto owned = std::make_unique<SignalBuffers>();
        SignalBuffers* b = owned.get();
        b->owner = x;
        const long ins = x->o_host->signal_inlets;
        const long outs = std::count_if(x->o_host->outlets.begin(), x->o_host->outlets.end(),
                                        [](const t_host_outlet* o) { return o->type == "signal"; });
        b->inputs.assign(static_cast<size_t>(ins), std::vector<double>(n, 0.0));
        b->outputs.assign(static_cast<size_t>(outs), std::vector<double>(n, 0.0));
        for (auto& v : b->inputs) b->input_vectors.push_back(v.data());
        for (auto& v : b->outputs) b->output_vectors.push_back(v.data());
        b->staging.assign(n, 0.0f);
        std::vector<short> counts(static_cast<size_t>(ins + outs), 0);
        if (ins > 0 && s.sources.count(x)) counts[0] = 1;
        s.buffers.push_back(std::move(owned));
        s.building_owner = x;
        if (m64) {
            s.chain64_object.add = add_routine64;
            using dsp64_method = void (*)(void*, t_object*, short*, double, long, long);
            reinterpret_cast<dsp64_method>(m64->fn)(x, &s.chain64_object.header, counts.data(), s.sample_rate,
                                                    static_cast<long>(vs), 0);
        } else {
            b->inputs32.assign(static_cast<size_t>(ins), std::vector<t_sample>(n, 0.0f));
            b->outputs32.assign(static_cast<size_t>(outs), std::vector<t_sample>(n, 0.0f));
            for (auto& v : b->inputs32) b->records.push_back({vs, v.data(), static_cast<float>(s.sample_rate)});
            for (auto& v : b->outputs32) b->records.push_back({vs, v.data(), static_cast<float>(s.sample_rate)});
            std::vector<t_signal*> pointers;
            for (auto& r : b->records) pointers.push_back(&r);
            add_wrapper_entry(s, ChainEntry::Narrow, b);
            const size_t first = s.chain.size();
            reinterpret_cast<void (*)(void*, t_signal**, short*)>(m->fn)(x, pointers.data(), counts.data());
            if (s.chain.size() == first) s.chain.pop_back();  // no routine: nothing to wrap
            else add_wrapper_entry(s, ChainEntry::Widen, b);
        }
        s.building_owner = nullptr;
        x->o_host->in_chain = true;
    }
}

// The audio path: every routine of the chain, once per vector. Nothing in here
// may allocate, lock or wait (checked under the real-time sanitizer).
static void perform_chain(t_object* chain, ChainEntry* entries, size_t count) LYR_NONBLOCKING {
    for (size_t i = 0; i < count; ++i) {
        ChainEntry& e = entries[i];
        SignalBuffers* b = e.buffers;
        switch (e.kind) {
            case ChainEntry::Perform32:
                ++e.owner->o_host->performs32;
                reinterpret_cast<t_perfroutine>(e.words[0])(e.words.data());
                break;
            case ChainEntry::Perform64:
                ++e.owner->o_host->performs64;
                e.routine64(e.owner, chain, b->input_vectors.data(), static_cast<long>(b->input_vectors.size()),
                            b->output_vectors.data(), static_cast<long>(b->output_vectors.size()),
                            static_cast<long>(b->staging.size()), e.flags, e.user);
                break;
            case ChainEntry::Narrow:
                for (size_t k = 0; k < b->inputs.size(); ++k)
                    lyr::frame::narrow_samples(b->inputs[k].data(), b->inputs32[k].data(), b->inputs[k].size());
                break;
            case ChainEntry::Widen:
                for (size_t k = 0; k < b->outputs.size(); ++k)
                    lyr::frame::widen_samples(b->outputs32[k].data(), b->outputs[k].data(), b->outputs[k].size());
                break;
        }
    }
}

static void run_vector(HostState& s) {
    s.begin_event();
    for (auto& b : s.buffers) {
        if (b->inputs.empty()) continue;
        auto it = s.sources.find(b->owner);
        if (it != s.sources.end()) {
            fill_source(it->second, b->staging.data(), static_cast<int>(b->staging.size()), s.chain_sample_rate);
            lyr::frame::widen_samples(b->staging.data(), b->inputs[0].data(), b->staging.size());
        } else {
            std::fill(b->inputs[0].begin(), b->inputs[0].end(), 0.0);
        }
    }
    if (s.perform_observer) s.perform_observer(s.perform_observer_context, true);
    perform_chain(&s.chain64_object.header, s.chain.data(), s.chain.size());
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
            vector_time =
                s.dsp_start + static_cast<double>(s.vectors_run) * s.chain_vector_size * 1000.0 / s.chain_sample_rate;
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

void Host::set_chain64(bool on) { state().chain64 = on; }

Host::PerformCounts Host::performs(const std::string& name) const {
    const t_host_object* h = instance_or_throw(name)->o_host;
    return {h->performs64, h->performs32};
}

}  // namespace lyr::host
