// What the benchmarks that end with a summary share: a console reporter that keeps
// each case's CPU time for the summary, and their main.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace lyr::bench {

// The usual console table, keeping each case's CPU time per iteration under
// "function/arguments" (BM_Core/p:1/weights:0): the median of its repetitions
// where it repeats, else its run's. A summary reads `times` in Finalize.
class TimesReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median") continue;
            times[r.run_name.function_name + "/" + r.run_name.args] = r.GetAdjustedCPUTime();
        }
    }

protected:
    std::map<std::string, double> times;
};

enum class Order { Registered, Interleaved };

// A benchmark's main: reads the command line (with Order::Interleaved the
// repetitions run in random interleaved order unless it says otherwise, so that a
// busy spell of a shared machine falls on every case alike), runs `check` where
// given (a check of the results before timing: false ends with status 1), then
// every registered benchmark through `reporter`.
inline int run(int argc, char** argv, benchmark::BenchmarkReporter& reporter, Order order, bool (*check)() = nullptr) {
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    if (order == Order::Interleaved) args.insert(args.begin() + 1, interleave);
    argc = static_cast<int>(args.size());
    benchmark::Initialize(&argc, args.data());
    if (benchmark::ReportUnrecognizedArguments(argc, args.data())) return 1;
    if (check && !check()) return 1;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace lyr::bench
