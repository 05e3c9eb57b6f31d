// One validation case: a host session with a few instances of one class,
// driven by a seeded sequence of hostile actions, checked after every action.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "audio_feed.h"
#include "class_info.h"
#include "embedded_host.h"
#include "hostile_values.h"

namespace lyr::validate {

// Totals over every case, for the closing figures.
struct Figures {
    long cases = 0, instances = 0, messages = 0, vectors = 0, outputs = 0;
    long fftw_heap_calls = 0, fftw_cases = 0;  // heap calls in perform routines made inside FFTW
};

// What the perform routines did between the host's enter and leave calls.
struct PerformWatch {
    long heap_at_enter = 0, locks_at_enter = 0;
    long fftw_at_enter = 0;
    long heap_calls = 0, lock_calls = 0;
    long fftw_heap_calls = 0;  // heap calls inside FFTW's transforms, not counted in heap_calls
    long vectors = 0;          // vectors run
    static void observe(void* context, bool entering);
    // Installs itself as the host's perform observer.
    void attach(lyr::host::Host& host) { host.set_perform_observer(observe, this); }
};

// Why a case failed, empty while it has not.
struct CaseFailure {
    std::string reason;
    explicit operator bool() const { return !reason.empty(); }
};

// The case being run, for the watchdog and the crash report: its log of
// actions, as runner-like lines.
struct CaseLog {
    std::string header;
    std::string lines;
    std::atomic<long> heartbeat{0};
};

class CaseRunner {
public:
    CaseRunner(const ClassInfo& info, uint64_t seed, CaseLog& log, Figures& figures);
    CaseFailure run();

private:
    struct Instance {
        std::string name;
        bool tainted = false;      // took numbers that were not finite and moderate
        long last_list = 0;        // numbers in the last number or list to the left inlet
        bool audio_bad = false;    // its feed sends non-moderate samples now
        double clean_from_ms = 0;  // its output counts again from here
        AudioFeed* feed = nullptr;
        std::map<int, size_t> checked;  // recorded signal outlet -> samples checked
    };

    void note(const std::string& line);
    void create();
    void free_one(size_t index);
    void send();
    void connect();
    void set_feed(Instance& x);
    void run_for(int64_t samples);
    void restart_dsp();
    // Checks what happened since `since_ms`: messages, samples, perform routines.
    CaseFailure check(double since_ms);
    CaseFailure check_free();
    // Whether the instance's output at `at_ms` must be finite.
    bool counts(const Instance& x, double at_ms) const;
    // Whether the class sends a non-finite number by design for this input.
    bool non_finite_by_design(const Instance& x) const;
    Instance* find(const std::string& name);

    const ClassInfo& info_;
    HostileValues values_;
    CaseLog& log_;
    Figures& figures_;
    lyr::host::Host host_;
    std::vector<Instance> instances_;
    std::vector<std::unique_ptr<AudioFeed>> feeds_;
    PerformWatch watch_;
    bool dsp_on_ = false;
    bool connected_ = false;
    bool fftw_noted_ = false;
    int next_name_ = 0;
    long blocks_before_ = 0, unreturned_before_ = 0;
};

}  // namespace lyr::validate
