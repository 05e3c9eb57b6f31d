// Inputs per second through lyr.smooth's core: a list of numbers, one
// smoothing step.
#include <benchmark/benchmark.h>

#include <random>
#include <span>
#include <vector>

#include "smooth_core.h"

namespace {

namespace sm = lyr::smooth;

// Each iteration hands the smoother one whole list of `length` values, so the reported rate counts
// lists, not numbers.
void BM_SmoothInput(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    sm::Smooth smoother({.size = 10});
    std::mt19937 rng(1);
    std::uniform_real_distribution<double> value(-100.0, 100.0);
    // Seven rows of random values from a fixed seed are cycled, so consecutive iterations pass
    // different lists and every run sees the same data.
    std::vector<std::vector<double>> rows(7, std::vector<double>(static_cast<size_t>(n)));
    for (auto& row : rows)
        for (auto& v : row) v = value(rng);

    size_t next = 0;
    for (auto _ : state) {
        const auto& row = rows[next];
        next = next + 1 == rows.size() ? 0 : next + 1;
        if (!smoother.take_list(std::span<const double>(row))) {
            state.SkipWithError("allocation failed");
            return;
        }
        // Keeps the compiler from discarding a step whose result is otherwise unused.
        benchmark::DoNotOptimize(smoother.result().data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_SmoothInput)->ArgName("length")->Arg(1)->Arg(16)->Arg(256);

}  // namespace

BENCHMARK_MAIN();
