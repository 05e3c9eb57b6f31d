// Statistics of lists up to the longest list a message can carry.
#include <benchmark/benchmark.h>

#include <vector>

#include "statistique_core.h"

static void BM_StatisticCompute(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    std::vector<float> values(n);
    // Values come from (i * 7919) % 1000, scaled into [-3.0, 6.99]. For example, i = 1 gives 919,
    // so 9.19 - 3 = 6.19.
    for (std::size_t i = 0; i < n; ++i) values[i] = static_cast<float>((i * 7919) % 1000) * 0.01f - 3.0f;
    lyr::statistic::Statistic statistic;
    for (auto _ : state) {
        statistic.take_floats(values);
        benchmark::DoNotOptimize(statistic.result());
    }
    // Counts every value taken, so the rate is values per second.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_StatisticCompute)->Arg(8)->Arg(256)->Arg(32767);

BENCHMARK_MAIN();
