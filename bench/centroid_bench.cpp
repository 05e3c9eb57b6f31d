// Cost of the centroid analysis against the cost of its transforms alone.
//
// One iteration feeds window_size samples in 64-sample vectors, which runs
// exactly `overlap` transforms. The FFTW-only benchmark of the same size runs
// those `overlap` transforms and nothing else; at the end the ratio of the two
// is printed for every size, overlap and mode, in one table.
#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_main.h"
#include "centroid_core.h"

namespace {

constexpr int kVector = 64;

// Blocks aligned alike for every frame, as FFTW's own allocator gives them.
lyr::core::Allocator aligned_allocator() {
    lyr::core::Allocator a;
    a.allocate = [](std::size_t bytes) { return fftw_malloc(bytes); };
    a.release = [](void* p) { fftw_free(p); };
    return a;
}

std::vector<float> bench_signal(int window) {
    std::vector<float> s(static_cast<std::size_t>(window));
    unsigned seed = 12345;
    for (int t = 0; t < window; ++t) {
        seed = seed * 1664525u + 1013904223u;
        const float noise = static_cast<float>(seed >> 8) / 16777216.0f - 0.5f;
        s[static_cast<std::size_t>(t)] = static_cast<float>(0.4 * std::sin(0.05 * t)) + 0.2f * noise;
    }
    return s;
}

void BM_Centroid(benchmark::State& state) {
    const auto window = static_cast<int32_t>(state.range(0));
    const auto overlap = static_cast<int32_t>(state.range(1));
    lyr::centroid::Centroid c({window, overlap, state.range(2), 44100.0f}, aligned_allocator());
    const std::vector<float> signal = bench_signal(window);
    std::vector<float> out(kVector);
    for (auto _ : state) {
        for (int32_t at = 0; at < window; at += kVector) {
            c.process(signal.data() + at, out.data(), kVector);
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * window);
}

// `overlap` transforms of the window, each frame with its own input, spectrum
// and estimate-only plan (the layout the analysis had before it shared one).
void BM_FftwOnly(benchmark::State& state) {
    const auto window = static_cast<int32_t>(state.range(0));
    const auto overlap = static_cast<int32_t>(state.range(1));
    const std::vector<float> signal = bench_signal(window);
    struct Frame {
        double* input;
        fftw_complex* spectrum;
        fftw_plan plan;
    };
    std::vector<Frame> frames(static_cast<std::size_t>(overlap));
    for (Frame& f : frames) {
        f.input = static_cast<double*>(fftw_malloc(sizeof(double) * static_cast<std::size_t>(window)));
        f.spectrum =
            static_cast<fftw_complex*>(fftw_malloc(sizeof(fftw_complex) * static_cast<std::size_t>(window / 2 + 1)));
        f.plan = fftw_plan_dft_r2c_1d(window, f.input, f.spectrum, FFTW_ESTIMATE);
        for (int32_t t = 0; t < window; ++t) f.input[t] = signal[static_cast<std::size_t>(t)];
    }
    for (auto _ : state) {
        for (Frame& f : frames) fftw_execute(f.plan);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * window);
    for (Frame& f : frames) {
        fftw_destroy_plan(f.plan);
        fftw_free(f.spectrum);
        fftw_free(f.input);
    }
}

const std::vector<std::vector<int64_t>> kSizes = {{256, 8}, {1024, 4}, {4096, 4}, {16384, 8}};

// The ratios at the end, from the medians of CPU time per iteration over the
// repetitions (run in random interleaved order).
class RatioReporter : public lyr::bench::TimesReporter {
public:
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nlyr.centroid~: analysis cost / FFTW-only cost of the same transforms (CPU time, medians)\n");
        std::printf("%-10s %-8s %8s\n", "setting", "mode", "ratio");
        for (const auto& size : kSizes) {
            const std::string suffix = "/" + std::to_string(size[0]) + "/" + std::to_string(size[1]);
            const auto fftw = times.find("BM_FftwOnly" + suffix);
            if (fftw == times.end()) continue;
            for (const char* mode : {"0", "1"}) {
                const auto full = times.find("BM_Centroid" + suffix + "/" + mode);
                if (full == times.end()) continue;
                std::printf("%-10s %-8s %7.2fx\n", (std::to_string(size[0]) + "/" + std::to_string(size[1])).c_str(),
                            mode[0] == '0' ? "power" : "decibel", full->second / fftw->second);
            }
        }
    }
};

}  // namespace

void repeat(benchmark::internal::Benchmark* b) { b->Repetitions(9)->ReportAggregatesOnly(true); }

int main(int argc, char** argv) {
    for (const auto& size : kSizes) {
        repeat(benchmark::RegisterBenchmark("BM_FftwOnly", BM_FftwOnly)->Args({size[0], size[1]}));
        for (int64_t logamp : {0, 1}) {
            repeat(benchmark::RegisterBenchmark("BM_Centroid", BM_Centroid)->Args({size[0], size[1], logamp}));
        }
    }
    RatioReporter reporter;
    return lyr::bench::run(argc, argv, reporter, lyr::bench::Order::Interleaved);
}
