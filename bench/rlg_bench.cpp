// One bang's draw at the largest list size, as floats and as integers.
#include <benchmark/benchmark.h>

#include "rlg_core.h"

static void BM_RlgDraw(benchmark::State& state) {
    lyr::rlg::Rlg rlg(lyr::rlg::Settings{lyr::rlg::kCapacity, state.range(0), 1});
    rlg.take_number(lyr::rlg::Bounds::minima, -5.0);
    rlg.take_number(lyr::rlg::Bounds::maxima, 5.0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(rlg.bang());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * lyr::rlg::kCapacity);
}
BENCHMARK(BM_RlgDraw)->ArgName("mode")->Arg(1)->Arg(0);

BENCHMARK_MAIN();
