// The signal objects on the 64-bit chain: each one's "dsp64" perform routine
// against its 32-bit "dsp" routine plus the conversions the 64-bit chain needs
// around it (the input narrowed to 32-bit samples; for lyr.centroid~ also its
// output widened back), and the wrapper path as the embedded host runs a class
// without "dsp64" (narrow, the 32-bit routine, widen), side by side in one run.
//
// The routines are the modules' own, taken from the chain the embedded host
// compiles. Every path runs a batch of vectors per round, the paths in a fresh
// random order each round; the table gives the median time per vector.
//
//   chain64_bench [ROUNDS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "embedded_host.h"
#include "host_state.h"
#include "signal64.h"

namespace {

using hostapi::t_object;
using lyr::host::ChainEntry;
using lyr::host::Host;

struct Paths {
    std::function<void()> perform32, narrow, widen, wrapper, perform64;
};

// Median ns per vector of each path.
struct Figures {
    double perform32, narrow, widen, wrapper, perform64;
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

Figures measure(const Paths& p, int vectors, int rounds, std::mt19937& rng) {
    const std::function<void()>* paths[] = {&p.perform32, &p.narrow, &p.widen, &p.wrapper, &p.perform64};
    std::vector<double> times[5];
    int order[] = {0, 1, 2, 3, 4};
    for (int r = 0; r < rounds + 1; ++r) {  // the first round warms up and is not counted
        std::shuffle(std::begin(order), std::end(order), rng);
        for (int k : order) {
            const auto start = std::chrono::steady_clock::now();
            for (int v = 0; v < vectors; ++v) (*paths[k])();
            const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
            if (r > 0) times[k].push_back(took.count() / vectors);
        }
    }
    return {median(times[0]), median(times[1]), median(times[2]), median(times[3]), median(times[4])};
}

std::vector<double> noise(size_t n) {
    std::vector<double> s(n);
    uint64_t state = 7;
    for (auto& v : s) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        v = static_cast<double>(state >> 11) / 9007199254740992.0 - 0.5;
    }
    return s;
}

const ChainEntry* entry_of(t_object* owner, ChainEntry::Kind kind) {
    for (const auto& e : lyr::host::state().chain)
        if (e.owner == owner && e.kind == kind) return &e;
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    std::mt19937 rng(1);
    std::printf("%-14s %-11s %6s %10s %10s %10s %12s %10s %10s %7s\n", "class", "arguments", "vector", "dsp", "narrow",
                "widen", "dsp+conv.", "wrapper", "dsp64", "ratio");
    bool within = true;
    for (const char* cls : {"lyr.spectrum~", "lyr.centroid~"}) {
        const bool has_output = std::string(cls) == "lyr.centroid~";
        for (int vs : {64, 512}) {
            Host host;
            host.set_vector_size(vs);
            host.create("native", cls, "1024 4");
            host.create("wrapped", cls, "1024 4");
            // The 64-bit routine of one instance, then the 32-bit chain of the other.
            host.dsp(true);
            auto* native = static_cast<t_object*>(host.instance("native"));
            auto* wrapped = static_cast<t_object*>(host.instance("wrapped"));
            const ChainEntry* e64 = entry_of(native, ChainEntry::Perform64);
            if (!e64) {
                std::fprintf(stderr, "%s: no 64-bit routine on the chain\n", cls);
                return 1;
            }
            const ChainEntry native64 = *e64;
            host.set_chain64(false);
            host.dsp(true);
            const ChainEntry* e32 = entry_of(wrapped, ChainEntry::Perform32);
            const ChainEntry* narrow = entry_of(wrapped, ChainEntry::Narrow);
            if (!e32 || !narrow) {
                std::fprintf(stderr, "%s: no wrapped 32-bit routine on the chain\n", cls);
                return 1;
            }
            lyr::host::SignalBuffers& b = *narrow->buffers;
            const auto n = static_cast<size_t>(vs);
            // One signal long enough that the batches do not repeat a vector's samples.
            constexpr size_t kSamples = 1 << 16;
            const std::vector<double> signal = noise(kSamples);
            size_t at32 = 0, at64 = 0;
            std::vector<double> out64(n);
            double* ins[] = {nullptr};
            double* outs[] = {out64.data()};
            auto next = [&](size_t& at) {
                const double* v = signal.data() + at;
                at = (at + n) % (kSamples - n);
                return v;
            };
            const auto* words = e32->words.data();
            const auto routine32 = reinterpret_cast<hostapi::t_perfroutine>(words[0]);
            auto* w32 = const_cast<hostapi::t_int*>(words);
            Paths p;
            p.perform32 = [&] { routine32(w32); };
            p.narrow = [&] { lyr::frame::narrow_samples(next(at32), b.inputs32[0].data(), n); };
            p.widen = [&] {
                if (has_output) lyr::frame::widen_samples(b.outputs32[0].data(), out64.data(), n);
            };
            p.wrapper = [&] {
                lyr::frame::narrow_samples(next(at32), b.inputs32[0].data(), n);
                routine32(w32);
                if (has_output) lyr::frame::widen_samples(b.outputs32[0].data(), out64.data(), n);
            };
            p.perform64 = [&] {
                ins[0] = const_cast<double*>(next(at64));  // the chain's vector, as the host hands it over
                native64.routine64(native, nullptr, ins, 1, outs, has_output ? 1 : 0, vs, 0, native64.user);
            };
            const int vectors = static_cast<int>(std::max<size_t>(64, (1 << 17) / n));
            Figures f = measure(p, vectors, rounds, rng);
            const double baseline = f.perform32 + f.narrow + (has_output ? f.widen : 0.0);
            const double ratio = f.perform64 / baseline;
            within = within && ratio <= 1.05;
            std::printf("%-14s %-11s %6d %10.1f %10.1f %10.1f %12.1f %10.1f %10.1f %7.3f\n", cls, "1024 4", vs,
                        f.perform32, f.narrow, has_output ? f.widen : 0.0, baseline, f.wrapper, f.perform64, ratio);
        }
    }
    std::printf("ns per vector, medians of %d rounds. ratio: dsp64 / (dsp + its conversions); %s\n", rounds,
                within ? "every ratio within 1.05" : "a ratio above 1.05");
    return 0;
}
