// Inputs per second through lyr.average's core: a list of numbers, its
// element-wise running mean.
#include <benchmark/benchmark.h>

#include <random>
#include <span>
#include <vector>

#include "average_core.h"

namespace {

namespace avg = lyr::average;

void BM_AverageInput(benchmark::State& state) {
    const int32_t mode = static_cast<int32_t>(state.range(0));
    const int n = static_cast<int>(state.range(1));
    const int32_t size = static_cast<int32_t>(state.range(2));

    avg::Average average({.size = size, .mode = mode});
    // A few rows of positive values, so that every kind of mean stays finite.
    std::mt19937 rng(1);
    std::uniform_real_distribution<double> value(0.5, 100.0);
    std::vector<std::vector<double>> rows(7, std::vector<double>(static_cast<size_t>(n)));
    for (auto& row : rows)
        for (auto& v : row) v = value(rng);

    size_t next = 0;
    for (auto _ : state) {
        const auto& row = rows[next];
        next = next + 1 == rows.size() ? 0 : next + 1;
        if (!average.take_list(std::span<const double>(row))) {
            state.SkipWithError("allocation failed");
            return;
        }
        benchmark::DoNotOptimize(average.result().data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["elements"] = n;
}

BENCHMARK(BM_AverageInput)
    ->ArgNames({"mode", "length", "size"})
    ->ArgsProduct({{avg::arithmetic, avg::geometric, avg::harmonic, avg::quadratic}, {1, 16, 256}, {10, 256}});

}  // namespace

BENCHMARK_MAIN();
