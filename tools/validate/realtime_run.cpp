/*
 * Runs one instance of each signal class side by side on one host at 44100 Hz with 64-sample
 * vectors, each fed with noise, for the requested number of vectors. Before each vector the seeded
 * HostileValues may send a message, change one feed, or restart the DSP chain; after it the
 * heartbeat is bumped for the watchdog and the PerformWatch counters are checked. The first vector
 * in which a perform routine made a heap or lock call ends the run.
 */
#include "realtime_run.h"

#include <memory>
#include <string>

#include "audio_feed.h"
#include "hostile_values.h"

namespace lyr::validate {

using namespace hostapi;

CaseFailure run_realtime(const std::vector<ClassInfo>& classes, uint64_t seed, long vectors, CaseLog& log,
                         Figures& figures) {
    lyr::host::Host host;
    HostileValues values(seed);
    PerformWatch watch;
    watch.attach(host);
    host.set_listener(
        [](void* context, const lyr::host::Event& e) {
            if (!e.is_post) ++static_cast<Figures*>(context)->outputs;
        },
        &figures);
    host.set_sample_rate(44100);
    host.set_vector_size(64);

    struct Running {
        std::string name;
        const ClassInfo* info;
        // The feed sits on the heap because the host keeps its address while running grows and
        // moves its elements.
        std::unique_ptr<AudioFeed> feed;
    };
    std::vector<Running> running;
    for (const ClassInfo& info : classes) {
        if (!info.signal) continue;
        Running r{"rt" + std::to_string(running.size()), &info, std::make_unique<AudioFeed>()};
        // Created with no creation arguments; instances are named rt0, rt1 and so on in class
        // order.
        if (!host.create(r.name, info.name, std::vector<t_atom>{})) return {"cannot create " + info.name};
        r.feed->kind = AudioFeed::Noise;
        host.audio(r.name, AudioFeed::fill, r.feed.get());
        log.lines += "new " + r.name + " " + info.name + "\n";
        running.push_back(std::move(r));
        ++figures.instances;
    }
    if (running.empty()) return {"no signal class to run"};
    host.dsp(true);

    std::string selector;
    std::vector<t_atom> atoms;
    for (long v = 0; v < vectors; ++v) {
        // Between the vectors: a message now and then (attribute settings
        // mostly), a new source every thousand vectors or so, and a restart of
        // the chain every fifty thousand.
        if (values.below(8) == 0) {
            Running& r = running[static_cast<size_t>(values.below(static_cast<int>(running.size())))];
            // moderate is not read here: this run checks only heap and lock calls.
            bool moderate = true;
            // For a class with no attributes, attribute_setting leaves the previous selector and
            // sends no atoms.
            if (values.chance(0.8)) values.attribute_setting(*r.info, selector, atoms, moderate);
            else values.message(*r.info, selector, atoms, moderate);
            host.send(r.name, 0, selector, atoms);
            ++figures.messages;
        }
        if (values.below(1000) == 0) {
            Running& r = running[static_cast<size_t>(values.below(static_cast<int>(running.size())))];
            r.feed->kind = static_cast<AudioFeed::Kind>(values.below(AudioFeed::kKinds));
            r.feed->step = values.uniform(0, 3.14159);
        }
        if (values.below(50000) == 0) {
            host.dsp(false);
            host.dsp(true);
        }
        host.run_samples(host.vector_size());
        log.heartbeat.fetch_add(1, std::memory_order_relaxed);
        // The counters are totals for the whole run, checked after every vector.
        if (watch.heap_calls > 0) return {std::to_string(watch.heap_calls) + " heap call(s) inside a perform routine"};
        if (watch.lock_calls > 0) return {std::to_string(watch.lock_calls) + " lock call(s) inside a perform routine"};
    }
    // A failing run returns above before its vectors and case are added to the figures.
    figures.vectors += watch.vectors;
    figures.cases += 1;
    return {};
}

}  // namespace lyr::validate
