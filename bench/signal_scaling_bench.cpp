// How the signal analysers' cost per instance grows with the number of
// instances, and the bytes each instance holds.
//
//   build/bench/signal_scaling_bench [window overlap] [--rounds R] [--total SAMPLES]
//
// Bytes: bytes held per instance (plans excluded) of lyr.centroid~ and
// lyr.spectrum~ at 1024/4, 256/8 and 4096/4, for the current cores and for the
// former ones kept in the tests (each frame with its own input, spectrum and
// plan). The current cores and the former spectrum report through
// bytes_held(); the former centroid is counted through its allocator and its
// fftw_malloc calls (one spectrum per frame). "core" adds the object itself.
//
// Scaling: 1, 8, 32, 64, 128 and 256 instances of a window/overlap (1024/4 by
// default), fed 64-sample vectors round-robin as a host does, each instance
// from its own input vector, with the same total audio for every count
// (--total instance-samples, 2^22 by default). Every row and count is timed
// once per round, rows and counts in a different order each round; the table
// gives the median over rounds of thread CPU time per instance-sample, and
// 256 / 8. The spectrum is polled once per window of each instance (the poll
// is in the time). FFTW-only rows: the transforms alone, with each frame's own
// arrays and plan (the former layout), and with a small footprint (a float
// ring per instance, one shared plan and scratch, three kept power arrays;
// and the same with each instance's own transform arrays, as the analysers
// have them).
#include <fftw3.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "centroid_core.h"
#include "centroid_reference.h"
#include "shared_plan.h"
#include "spectrum_core.h"
#include "spectrum_reference_core.h"

namespace {

constexpr int32_t kVector = 64;

// Thread CPU time in ns where the system has it, else wall time.
double now_ns() {
#if defined(CLOCK_THREAD_CPUTIME_ID)
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
#else
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now().time_since_epoch()).count();
#endif
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

// Allocator bytes of the former centroid, counted.
struct CountedBytes {
    static inline std::size_t bytes = 0;
    static lyr::core::Allocator allocator() {
        lyr::core::Allocator a;
        a.allocate = [](std::size_t n) {
            bytes += n;
            return std::malloc(n);
        };
        return a;
    }
};

// One instance of a row: feeds a 64-sample vector; `window_done` is called
// after each window of its samples (the spectrum polls there).
struct Instance {
    virtual ~Instance() = default;
    virtual void vector(const float* in, float* out) = 0;
    virtual void window_done() {}
};

struct CentroidNow : Instance {
    lyr::centroid::Centroid c;
    CentroidNow(int32_t w, int32_t o, int64_t logamp) : c({w, o, logamp, 44100.0f}) {}
    void vector(const float* in, float* out) override { c.process(in, out, kVector); }
};

struct CentroidFormer : Instance {
    lyr::centroid::reference::Centroid c;
    CentroidFormer(int32_t w, int32_t o, int64_t logamp) {
        c.logamp = static_cast<long>(logamp);
        c.sample_rate = 44100.0f;
        lyr::centroid::reference::setup(c, w, o, {}, {});
    }
    ~CentroidFormer() override { lyr::centroid::reference::release(c); }
    void vector(const float* in, float* out) override { lyr::centroid::reference::process(c, in, out, kVector); }
};

template <class Spectrum>
struct SpectrumRow : Instance {
    Spectrum s;
    SpectrumRow(int32_t w, int32_t o, int64_t logamp) : s({.window_size = w, .overlap = o, .sample_rate = 44100}) {
        s.set_logamp(logamp);
    }
    void vector(const float* in, float*) override { s.process({in, static_cast<std::size_t>(kVector)}); }
    void window_done() override {
        s.poll([](void*, int32_t, const float*, int32_t) {}, nullptr);
    }
};

// The transforms alone, each frame with its own input, spectrum and plan; the
// samples are widened into every frame, as the former analysers stored them.
struct FftwOwnArrays : Instance {
    struct Frame {
        double* input;
        fftw_complex* spectrum;
        fftw_plan plan;
        int32_t position;
    };
    std::vector<Frame> frames;
    int32_t window;
    FftwOwnArrays(int32_t w, int32_t o, int64_t) : window(w) {
        const std::lock_guard<std::mutex> held(lyr::dsp::SharedPlan::planner_lock());
        for (int32_t i = 0; i < o; ++i) {
            Frame f{};
            f.input = static_cast<double*>(fftw_malloc(sizeof(double) * static_cast<std::size_t>(w)));
            f.spectrum =
                static_cast<fftw_complex*>(fftw_malloc(sizeof(fftw_complex) * static_cast<std::size_t>(w / 2 + 1)));
            std::memset(f.input, 0, sizeof(double) * static_cast<std::size_t>(w));
            f.plan = fftw_plan_dft_r2c_1d(w, f.input, f.spectrum, FFTW_ESTIMATE);
            f.position = static_cast<int32_t>(int64_t{w} * i / o);
            frames.push_back(f);
        }
    }
    ~FftwOwnArrays() override {
        const std::lock_guard<std::mutex> held(lyr::dsp::SharedPlan::planner_lock());
        for (Frame& f : frames) {
            fftw_destroy_plan(f.plan);
            fftw_free(f.spectrum);
            fftw_free(f.input);
        }
    }
    void vector(const float* in, float*) override {
        for (Frame& f : frames) {
            for (int32_t k = 0; k < kVector;) {
                const int32_t n = std::min(kVector - k, window - f.position);
                for (int32_t j = 0; j < n; ++j) f.input[f.position + j] = in[k + j];
                f.position += n;
                k += n;
                if (f.position == window) {
                    fftw_execute(f.plan);
                    f.position = 0;
                }
            }
        }
    }
};

// The transforms alone with a small footprint: one float ring per instance, a
// plan and scratch shared by every instance, and three kept power arrays that
// the transforms fill in turn.
struct FftwSmall : Instance {
    struct Shared {
        lyr::dsp::SharedPlan plan;
        double* in = nullptr;
        fftw_complex* out = nullptr;
    };
    static inline Shared* shared = nullptr;
    std::vector<float> ring;
    std::vector<double> kept;
    int32_t next = 0;  // where the next sample goes in the ring
    int32_t window, overlap, kept_next = 0;
    int64_t samples = 0;
    double* in = nullptr;  // the transform's arrays: the shared scratch, or the instance's own
    fftw_complex* out = nullptr;
    bool own = false;
    FftwSmall(int32_t w, int32_t o, bool own_scratch)
        : ring(static_cast<std::size_t>(w)),
          kept(3 * static_cast<std::size_t>(w / 2 + 1)),
          window(w),
          overlap(o),
          own(own_scratch) {
        in = own ? static_cast<double*>(fftw_malloc(sizeof(double) * static_cast<std::size_t>(w))) : shared->in;
        out = own ? static_cast<fftw_complex*>(fftw_malloc(sizeof(fftw_complex) * static_cast<std::size_t>(w / 2 + 1)))
                  : shared->out;
    }
    ~FftwSmall() override {
        if (own) {
            fftw_free(in);
            fftw_free(out);
        }
    }
    static void open_shared(int32_t w) {
        shared = new Shared;
        shared->plan = lyr::dsp::SharedPlan::of_size(w);
        shared->in = static_cast<double*>(fftw_malloc(sizeof(double) * static_cast<std::size_t>(w)));
        shared->out =
            static_cast<fftw_complex*>(fftw_malloc(sizeof(fftw_complex) * static_cast<std::size_t>(w / 2 + 1)));
    }
    static void close_shared() {
        fftw_free(shared->in);
        fftw_free(shared->out);
        delete shared;
        shared = nullptr;
    }
    void vector(const float* in, float*) override {
        const int32_t hop = window / overlap;
        for (int32_t k = 0; k < kVector;) {
            // Up to the next transform (every window / overlap samples) or the ring's end.
            const auto to_hop = static_cast<int32_t>(hop - samples % hop);
            const int32_t n = std::min({kVector - k, to_hop, window - next});
            std::copy_n(in + k, n, ring.data() + next);
            next = next + n == window ? 0 : next + n;
            samples += n;
            k += n;
            if (n == to_hop) transform();
        }
    }
    void transform() {
        const int32_t older = window - next;
        for (int32_t j = 0; j < older; ++j) in[j] = ring[static_cast<std::size_t>(next + j)];
        for (int32_t j = 0; j < next; ++j) in[older + j] = ring[static_cast<std::size_t>(j)];
        shared->plan.transform(in, out);
        const int32_t bins = window / 2 + 1;
        double* powers = kept.data() + static_cast<std::size_t>(kept_next) * static_cast<std::size_t>(bins);
        for (int32_t b = 0; b < bins; ++b) powers[b] = lyr::dsp::bin_power(out[b]);
        kept_next = (kept_next + 1) % 3;
    }
};

struct Row {
    const char* name;
    std::function<std::unique_ptr<Instance>(int32_t, int32_t)> make;
};

// ns per instance-sample for `count` instances fed `total` instance-samples.
double time_row(const Row& row, int32_t count, int32_t window, int32_t overlap, int64_t total,
                const std::vector<float>& noise) {
    std::vector<std::unique_ptr<Instance>> instances;
    for (int32_t i = 0; i < count; ++i) instances.push_back(row.make(window, overlap));
    std::vector<float> outs(static_cast<std::size_t>(count) * kVector);
    const int64_t per_instance = std::max<int64_t>(kVector, total / count / kVector * kVector);
    const auto stride = static_cast<int64_t>(noise.size()) - kVector;
    // Warm-up: two windows of every instance, outside the time.
    for (int64_t t = 0; t < 2 * window; t += kVector) {
        for (int32_t i = 0; i < count; ++i)
            instances[static_cast<std::size_t>(i)]->vector(&noise[static_cast<std::size_t>((t + 997 * i) % stride)],
                                                           &outs[static_cast<std::size_t>(i) * kVector]);
    }
    const double start = now_ns();
    for (int64_t t = 0; t < per_instance; t += kVector) {
        for (int32_t i = 0; i < count; ++i) {
            Instance& x = *instances[static_cast<std::size_t>(i)];
            x.vector(&noise[static_cast<std::size_t>((t + 997 * i) % stride)],
                     &outs[static_cast<std::size_t>(i) * kVector]);
            if ((t + kVector) % window == 0) x.window_done();
        }
    }
    const double elapsed = now_ns() - start;
    return elapsed / (static_cast<double>(per_instance) * count);
}

void print_bytes() {
    std::printf("Bytes held per instance (plans excluded)\n");
    std::printf("%-10s %-22s %10s %10s\n", "setting", "analyser", "buffers", "core");
    const int32_t settings[][2] = {{1024, 4}, {256, 8}, {4096, 4}};
    for (const auto& s : settings) {
        const std::string setting = std::to_string(s[0]) + "/" + std::to_string(s[1]);
        {
            CountedBytes::bytes = 0;
            lyr::centroid::reference::Centroid c;
            lyr::centroid::reference::setup(c, s[0], s[1], CountedBytes::allocator(), {});
            const std::size_t buffers =
                CountedBytes::bytes + sizeof(fftw_complex) * static_cast<std::size_t>(s[0] / 2 + 1) * s[1];
            std::printf("%-10s %-22s %10zu %10zu\n", setting.c_str(), "centroid former", buffers, buffers + sizeof c);
            lyr::centroid::reference::release(c);
        }
        {
            const lyr::centroid::Centroid c({s[0], s[1], 0, 44100.0f});
            std::printf("%-10s %-22s %10zu %10zu\n", setting.c_str(), "centroid", c.bytes_held() - sizeof c,
                        c.bytes_held());
        }
        {
            const lyr::spectrum::reference::Spectrum x({.window_size = s[0], .overlap = s[1], .sample_rate = 44100});
            std::printf("%-10s %-22s %10zu %10zu\n", setting.c_str(), "spectrum former", x.bytes_held(),
                        x.bytes_held() + sizeof x);
        }
        {
            const lyr::spectrum::Spectrum x({.window_size = s[0], .overlap = s[1], .sample_rate = 44100});
            std::printf("%-10s %-22s %10zu %10zu\n", setting.c_str(), "spectrum", x.bytes_held(),
                        x.bytes_held() + sizeof x);
        }
    }
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
    int32_t window = 1024;
    int32_t overlap = 4;
    int rounds = 5;
    int64_t total = int64_t{1} << 22;
    std::vector<std::string> only;
    int positional = 0;
    for (int a = 1; a < argc; ++a) {
        const std::string arg = argv[a];
        if (arg == "--rounds" && a + 1 < argc) {
            rounds = std::max(1, std::atoi(argv[++a]));
        } else if (arg == "--total" && a + 1 < argc) {
            total = std::max<int64_t>(1 << 16, std::atoll(argv[++a]));
        } else if (arg == "--row" && a + 1 < argc) {
            only.emplace_back(argv[++a]);
        } else if (positional == 0) {
            window = std::atoi(argv[a]);
            ++positional;
        } else if (positional == 1) {
            overlap = std::atoi(argv[a]);
            ++positional;
        } else {
            std::fprintf(stderr, "usage: %s [window overlap] [--rounds R] [--total SAMPLES] [--row NAME]...\n",
                         argv[0]);
            return 2;
        }
    }
    if (window < 2 || window % 2 || overlap < 1 || overlap > 8 || window % kVector) {
        std::fprintf(stderr, "window: even, a multiple of 64; overlap 1 to 8\n");
        return 2;
    }
    print_bytes();

    const std::vector<Row> all_rows = {
        {"centroid power", [](int32_t w, int32_t o) { return std::make_unique<CentroidNow>(w, o, 0); }},
        {"centroid power former", [](int32_t w, int32_t o) { return std::make_unique<CentroidFormer>(w, o, 0); }},
        {"centroid dB", [](int32_t w, int32_t o) { return std::make_unique<CentroidNow>(w, o, 1); }},
        {"centroid dB former", [](int32_t w, int32_t o) { return std::make_unique<CentroidFormer>(w, o, 1); }},
        {"spectrum linear",
         [](int32_t w, int32_t o) { return std::make_unique<SpectrumRow<lyr::spectrum::Spectrum>>(w, o, 0); }},
        {"spectrum linear former",
         [](int32_t w, int32_t o) {
             return std::make_unique<SpectrumRow<lyr::spectrum::reference::Spectrum>>(w, o, 0);
         }},
        {"FFTW own arrays", [](int32_t w, int32_t o) { return std::make_unique<FftwOwnArrays>(w, o, 0); }},
        {"FFTW small", [](int32_t w, int32_t o) { return std::make_unique<FftwSmall>(w, o, false); }},
        {"FFTW small own scratch", [](int32_t w, int32_t o) { return std::make_unique<FftwSmall>(w, o, true); }},
    };
    std::vector<Row> rows;
    for (const Row& r : all_rows)
        if (only.empty() || std::find(only.begin(), only.end(), r.name) != only.end()) rows.push_back(r);
    const int32_t counts[] = {1, 8, 32, 64, 128, 256};
    constexpr int kCounts = 6;

    std::mt19937 rng(1);
    std::uniform_real_distribution<float> d(-1.0f, 1.0f);
    std::vector<float> noise(1 << 18);
    for (float& v : noise) v = d(rng);
    FftwSmall::open_shared(window);

    // Every (row, count) once per round, in a shuffled order each round.
    std::vector<std::vector<std::vector<double>>> ns(rows.size(), std::vector<std::vector<double>>(kCounts));
    std::vector<std::pair<std::size_t, int>> cases;
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (int c = 0; c < kCounts; ++c) cases.emplace_back(r, c);
    for (int round = 0; round < rounds; ++round) {
        std::shuffle(cases.begin(), cases.end(), rng);
        for (const auto& [r, c] : cases)
            ns[r][static_cast<std::size_t>(c)].push_back(time_row(rows[r], counts[c], window, overlap, total, noise));
        std::fprintf(stderr, "round %d of %d\n", round + 1, rounds);
    }
    FftwSmall::close_shared();

    std::printf(
        "ns per instance-sample, %d/%d, 64-sample vectors round-robin, %lld instance-samples per count, "
        "median of %d rounds (thread CPU time)\n",
        window, overlap, static_cast<long long>(total), rounds);
    std::printf("%-24s", "instances");
    for (int32_t c : counts) std::printf(" %7d", c);
    std::printf(" %8s\n", "256 / 8");
    for (std::size_t r = 0; r < rows.size(); ++r) {
        std::printf("%-24s", rows[r].name);
        double at[kCounts];
        for (int c = 0; c < kCounts; ++c) {
            at[c] = median(ns[r][static_cast<std::size_t>(c)]);
            std::printf(" %7.2f", at[c]);
        }
        std::printf(" %7.2fx\n", at[5] / at[1]);
    }
    return 0;
}
