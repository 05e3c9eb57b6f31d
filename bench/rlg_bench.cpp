// One bang's draw at the largest list size.
#include <benchmark/benchmark.h>

#include "rlg_core.h"

static void BM_RlgDraw(benchmark::State& state) {
    float mins[lyr::rlg::kCapacity], maxs[lyr::rlg::kCapacity], values[lyr::rlg::kCapacity];
    lyr::rlg::rlg_fill(mins, -5.0f);
    lyr::rlg::rlg_fill(maxs, 5.0f);
    lyr::rlg::RandomSource source;
    source.seed(1);
    for (auto _ : state) {
        lyr::rlg::rlg_draw(source, mins, maxs, values, lyr::rlg::kCapacity);
        benchmark::DoNotOptimize(values);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * lyr::rlg::kCapacity);
}
BENCHMARK(BM_RlgDraw);

BENCHMARK_MAIN();
