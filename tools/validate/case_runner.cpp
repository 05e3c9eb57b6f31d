/*
 * Runs one seeded validation case against a single class. The constructor picks a sample rate and
 * vector size and records the host's allocator and clock baselines. run then creates the first
 * instances and performs a random sequence of create, free, connect, send, feed, DSP and run
 * actions. After every action, check scans the new events and recorded samples for non-finite
 * output from instances fed only moderate input, and it fails on any heap or lock call made inside
 * a perform routine. Once the last instance is freed, the baselines are compared.
 */
#include "case_runner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "fftw_watch.h"
#include "heap_counter.h"
#include "lock_counter.h"

namespace lyr::validate {

using namespace hostapi;

namespace {

constexpr double kSampleRates[] = {8000, 11025, 22050, 44100, 48000, 88200, 96000, 192000};
constexpr int kVectorSizes[] = {1, 2, 3, 64, 256, 1000, 4096};
// How long after its last hostile sample an instance's output must be finite
// again: longer than any frames in flight and any polling interval.
constexpr double kRecoverySamples = 3 * 65536;
constexpr double kRecoveryMs = 5100;

// Renders at most 16 atoms and then the total, so 20 atoms appear as the first 16 followed by "
// ... (20 atoms)".
std::string atoms_text(const std::vector<t_atom>& atoms) {
    std::string out;
    const size_t shown = std::min<size_t>(atoms.size(), 16);
    for (size_t i = 0; i < shown; ++i) out += " " + lyr::host::format_atom(atoms[i]);
    if (shown < atoms.size()) out += " ... (" + std::to_string(atoms.size()) + " atoms)";
    return out;
}

}  // namespace

// The host calls this around each run of the perform routines, and on leaving it adds the
// differences since entering. FFTW's heap calls are taken out of the general count and kept apart:
// if the heap count rose by 5 and FFTW's by 2, heap_calls gains 3 and fftw_heap_calls gains 2.
void PerformWatch::observe(void* context, bool entering) {
    auto& w = *static_cast<PerformWatch*>(context);
    const long heap = lyr::test::heap_calls(), locks = lyr::test::lock_calls(), fftw = lyr::validate::fftw_heap_calls();
    if (entering) {
        w.heap_at_enter = heap;
        w.locks_at_enter = locks;
        w.fftw_at_enter = fftw;
        ++w.vectors;
    } else {
        w.fftw_heap_calls += fftw - w.fftw_at_enter;
        w.heap_calls += heap - w.heap_at_enter - (fftw - w.fftw_at_enter);
        w.lock_calls += locks - w.locks_at_enter;
    }
}

// Both draws come from the seeded values, so a seed repeats its setup. The baselines are taken
// before any instance exists, for check_free.
CaseRunner::CaseRunner(const ClassInfo& info, uint64_t seed, CaseLog& log, Figures& figures)
    : info_(info), values_(seed), log_(log), figures_(figures) {
    host_.set_sample_rate(kSampleRates[values_.below(static_cast<int>(std::size(kSampleRates)))]);
    host_.set_vector_size(kVectorSizes[values_.below(static_cast<int>(std::size(kVectorSizes)))]);
    watch_.attach(host_);
    blocks_before_ = host_.live_blocks();
    unreturned_before_ = host_.unreturned_count();
    note("sr " + std::to_string(static_cast<long>(host_.sample_rate())) + " vs " + std::to_string(host_.vector_size()));
}

void CaseRunner::note(const std::string& line) {
    log_.lines += line;
    log_.lines += '\n';
    log_.heartbeat.fetch_add(1, std::memory_order_relaxed);
}

CaseRunner::Instance* CaseRunner::find(const std::string& name) {
    for (auto& x : instances_)
        if (x.name == name) return &x;
    return nullptr;
}

// lyr.statistic sends what floating-point division gives for fewer than four
// values: NaN or infinite variance, deviations, skewness and kurtosis.
bool CaseRunner::non_finite_by_design(const Instance& x) const {
    // A count below four, including the initial zero before any list, exempts every output of the
    // instance.
    return info_.name == "lyr.statistic" && x.last_list < 4;
}

bool CaseRunner::counts(const Instance& x, double at_ms) const {
    // connected_ is never cleared, so after the first connection no instance's output is checked
    // again in this case.
    return !connected_ && !x.tainted && !x.audio_bad && at_ms >= x.clean_from_ms;
}

void CaseRunner::create() {
    bool moderate = true;
    // creation_arguments clears moderate when it picks hostile arguments, and the instance is then
    // tainted for its whole life.
    std::vector<t_atom> args = values_.creation_arguments(info_, moderate);
    const std::string name = "o" + std::to_string(next_name_++);
    note("new " + name + " " + info_.name + atoms_text(args));
    // A refused construction is logged but is not a failure; the name number is still used up.
    if (!host_.create(name, info_.name, args)) {
        note("# the constructor gave no instance");
        return;
    }
    ++figures_.instances;
    Instance x;
    x.name = name;
    x.tainted = !moderate;
    instances_.push_back(x);
    if (info_.signal) {
        for (int outlet : info_.signal_outlets) {
            host_.record(name, outlet);
            instances_.back().checked[outlet] = 0;
        }
        set_feed(instances_.back());
    }
}

void CaseRunner::free_one(size_t index) {
    const std::string name = instances_[index].name;
    note("free " + name);
    host_.free(name);
    // Erasing shifts the later instances down, so any index taken before this call is stale; the
    // instance's feed stays in feeds_.
    instances_.erase(instances_.begin() + static_cast<long>(index));
}

void CaseRunner::send() {
    Instance& x = instances_[static_cast<size_t>(values_.below(static_cast<int>(instances_.size())))];
    const int inlet = values_.below(info_.inlets);
    std::string selector;
    std::vector<t_atom> atoms;
    bool moderate = true;
    values_.message(info_, selector, atoms, moderate);
    if (!moderate) x.tainted = true;
    // Only numeric messages to the left inlet update last_list, which counts their non-symbol
    // atoms: "list 1 2 foo" gives 2.
    if (inlet == 0 && (selector == "list" || selector == "int" || selector == "float"))
        x.last_list = std::count_if(atoms.begin(), atoms.end(), [](const t_atom& a) { return a.a_type != A_SYM; });
    note(x.name + ":" + std::to_string(inlet) + " " + selector + atoms_text(atoms));
    host_.send(x.name, inlet, selector, atoms);
    ++figures_.messages;
}

void CaseRunner::connect() {
    if (info_.outlets == 0) return;
    const Instance& from = instances_[static_cast<size_t>(values_.below(static_cast<int>(instances_.size())))];
    const Instance& to = instances_[static_cast<size_t>(values_.below(static_cast<int>(instances_.size())))];
    const int outlet = values_.below(info_.outlets), inlet = values_.below(info_.inlets);
    note("connect " + from.name + ":" + std::to_string(outlet) + " " + to.name + ":" + std::to_string(inlet));
    host_.connect(from.name, outlet, to.name, inlet);
    connected_ = true;  // what comes back round a loop is no longer input this case chose
}

void CaseRunner::set_feed(Instance& x) {
    auto feed = std::make_unique<AudioFeed>();
    // Mostly clean sources; the hostile ones now and then.
    feed->kind = static_cast<AudioFeed::Kind>(values_.chance(0.75) ? values_.below(AudioFeed::Huge)
                                                                   : values_.below(AudioFeed::kKinds));
    feed->state = static_cast<uint64_t>(values_.below(1 << 30)) + 1;
    feed->amplitude = values_.chance(0.2) ? 1.0 : values_.uniform(0, 1);
    feed->step = values_.uniform(0, 3.14159);  // radians a sample: 0 to Nyquist
    feed->value = values_.uniform(-1, 1);
    note("audio " + x.name + " " + AudioFeed::name(feed->kind));
    // The host is given only a raw pointer, and feeds_ keeps every feed, replaced ones included,
    // for the runner's lifetime.
    host_.audio(x.name, AudioFeed::fill, feed.get());
    const bool moderate = AudioFeed::moderate(feed->kind);
    // Turning hostile stops checking at once. Turning moderate again starts a wait: at 48000 Hz it
    // is 196608 * 1000 / 48000 = 4096 ms plus 5100 ms, so output counts again 9196 ms from now. A
    // moderate feed that replaces a moderate one leaves clean_from_ms unchanged.
    if (!moderate) {
        x.audio_bad = true;
    } else if (x.audio_bad) {
        x.audio_bad = false;
        x.clean_from_ms = host_.now_ms() + kRecoverySamples * 1000.0 / host_.sample_rate() + kRecoveryMs;
    }
    x.feed = feed.get();
    feeds_.push_back(std::move(feed));
}

void CaseRunner::run_for(int64_t samples) {
    note("run " + std::to_string(samples) + "smp");
    // In steps, each a sign of life for the watchdog: a slow object (thousands of
    // overlapping frames, one-sample vectors) is not a hung one.
    constexpr int64_t step = 4096;
    // For 10000 samples this runs 4096, 4096 and 1808 samples, with three heartbeats.
    for (int64_t done = 0; done < samples; done += step) {
        host_.run_samples(std::min(step, samples - done));
        log_.heartbeat.fetch_add(1, std::memory_order_relaxed);
    }
}

void CaseRunner::restart_dsp() {
    const double sr = kSampleRates[values_.below(static_cast<int>(std::size(kSampleRates)))];
    const int vs = kVectorSizes[values_.below(static_cast<int>(std::size(kVectorSizes)))];
    note("dsp off; sr " + std::to_string(static_cast<long>(sr)) + " vs " + std::to_string(vs) +
         (dsp_on_ ? "; dsp on" : ""));
    // Rate and size change only while DSP is off, and DSP is switched back on only if it was on
    // before.
    host_.dsp(false);
    host_.set_sample_rate(sr);
    host_.set_vector_size(vs);
    if (dsp_on_) host_.dsp(true);
}

CaseFailure CaseRunner::check(double since_ms) {
    for (const lyr::host::Event& e : host_.take_events()) {
        if (e.is_post) continue;
        ++figures_.outputs;
        const Instance* x = find(e.object);
        if (!x || !counts(*x, since_ms) || non_finite_by_design(*x)) continue;
        for (const t_atom& a : e.atoms)
            if (a.a_type == A_FLOAT && !std::isfinite(a.a_w.w_float)) {
                std::string line = e.line();
                if (line.size() > 200) line = line.substr(0, 200) + " ...";
                return {"non-finite number sent from finite moderate input: " + line};
            }
    }
    for (auto& x : instances_)
        for (auto& [outlet, checked] : x.checked) {
            const std::vector<float>& samples = host_.recorded(x.name, outlet);
            // Whether an outlet counts is judged once, at since_ms, and checked advances even when
            // it does not count, so samples recorded during a hostile or recovery period are never
            // examined later.
            const bool check_these = counts(x, since_ms);
            for (size_t i = checked; check_these && i < samples.size(); ++i)
                if (!std::isfinite(samples[i]))
                    return {"non-finite sample from finite moderate input: " + x.name + ":" + std::to_string(outlet) +
                            " sample " + std::to_string(i) + " is " + std::to_string(samples[i])};
            checked = samples.size();
        }
    // std::exchange moves each tally into the totals and resets it, so the next check sees only
    // the perform calls made after this one.
    figures_.vectors += std::exchange(watch_.vectors, 0);
    if (watch_.fftw_heap_calls > 0) {
        figures_.fftw_heap_calls += std::exchange(watch_.fftw_heap_calls, 0);
        if (!fftw_noted_) ++figures_.fftw_cases;
        fftw_noted_ = true;
    }
    if (watch_.heap_calls > 0)
        return {std::to_string(std::exchange(watch_.heap_calls, 0)) + " heap call(s) inside a perform routine"};
    if (watch_.lock_calls > 0)
        return {std::to_string(std::exchange(watch_.lock_calls, 0)) + " lock call(s) inside a perform routine"};
    return {};
}

CaseFailure CaseRunner::check_free() {
    // The leak comparison needs every instance freed; while any remain, nothing is compared.
    if (!instances_.empty()) return {};
    if (long kept = host_.live_blocks() - blocks_before_; kept != 0)
        return {std::to_string(kept) + " host-allocator block(s) not given back when every instance was freed"};
    if (long kept = host_.unreturned_count() - unreturned_before_; kept != 0)
        return {std::to_string(kept) + " clock(s) or proxies not given back by the destructor"};
    return {};
}

CaseFailure CaseRunner::run() {
    ++figures_.cases;
    const int first = 1 + values_.below(3);
    for (int i = 0; i < first; ++i) create();
    if (auto f = check(host_.now_ms())) return f;
    // Signal classes start with DSP on four cases in five, and dsp_on_ records this so that the
    // toggle and restart_dsp follow it.
    if (info_.signal && values_.chance(0.8)) {
        note("dsp on");
        host_.dsp(dsp_on_ = true);
    }
    const int actions = 15 + values_.below(40);
    for (int a = 0; a < actions; ++a) {
        const double start = host_.now_ms();
        const int r = values_.below(100);
        // r picks the action. Below 4 it creates while there are fewer than four instances, and
        // any action creates when none is left. Below 8 it frees, which also catches r under 4
        // when there are four instances. 8 and 9 connect. After that, non-signal classes always
        // send. Signal classes send below 50, change a feed below 60, toggle DSP below 65, restart
        // below 68 and otherwise run.
        if (instances_.empty() || (r < 4 && instances_.size() < 4)) {
            create();
        } else if (r < 8) {
            free_one(static_cast<size_t>(values_.below(static_cast<int>(instances_.size()))));
            if (auto f = check_free()) return f;
        } else if (r < 10) {
            connect();
        } else if (!info_.signal || r < 50) {
            send();
        } else if (r < 60) {
            set_feed(instances_[static_cast<size_t>(values_.below(static_cast<int>(instances_.size())))]);
        } else if (r < 65) {
            dsp_on_ = !dsp_on_;
            note(dsp_on_ ? "dsp on" : "dsp off");
            host_.dsp(dsp_on_);
        } else if (r < 68) {
            restart_dsp();
        } else {
            // Mostly short runs; now and then up to about a second at the highest rate.
            const int64_t samples = values_.chance(0.1) ? 1 + values_.below(200000) : 1 + values_.below(16384);
            run_for(samples);
        }
        if (auto f = check(start)) return f;
    }
    // Frees from the back so no index shifts, checking the output and then the baselines after
    // each one; only the last free makes check_free compare.
    while (!instances_.empty()) {
        free_one(instances_.size() - 1);
        if (auto f = check(host_.now_ms())) return f;
        if (auto f = check_free()) return f;
    }
    return {};
}

}  // namespace lyr::validate
