// Real-to-complex transform plans shared by every analyser of this module
// with the same window size, counted by reference.
//
// A plan is made (estimate only, out of place, on 64-byte aligned arrays) by
// the first analyser of its size and destroyed with the last one's
// reference. Making and dropping take a lock, since FFTW's planner is not
// thread-safe and a host may create objects while audio runs: do both only
// where waiting is allowed (creation, the dsp method, free), never in a
// perform routine. transform() takes no lock: FFTW's new-array execute
// (fftw_execute_dft_r2c) reads the plan and writes only the arrays it is
// given, so analysers on different threads may run one plan at once, each on
// its own arrays. Plain fftw_execute would write through the planning arrays
// instead, so it is never used on a shared plan.
//
// The registry is this library's, so it is shared by the analysers of one
// module (in Pd each external links its own FFTW and its own registry).
#pragma once

#include <fftw3.h>

#include <cstdint>
#include <mutex>

namespace lyr::dsp {

class SharedPlan {
public:
    SharedPlan() = default;
    // The plan of this window size (2 or more), made if no analyser holds
    // one; empty when FFTW cannot make it or memory runs out.
    static SharedPlan of_size(int32_t window_size);
    ~SharedPlan() { reset(); }
    SharedPlan(SharedPlan&& other) noexcept : entry_(other.entry_) { other.entry_ = nullptr; }
    SharedPlan& operator=(SharedPlan&& other) noexcept;
    SharedPlan(const SharedPlan&) = delete;
    SharedPlan& operator=(const SharedPlan&) = delete;

    // Drops this reference (the last one destroys the plan); empty after.
    void reset();
    explicit operator bool() const { return entry_ != nullptr; }
    int32_t window_size() const;

    // Transforms window_size doubles at `in` into window_size / 2 + 1 bins at
    // `out`, both 64-byte aligned and apart. Takes no lock.
    void transform(double* in, fftw_complex* out) const;

    // Plans held at present over all sizes (for tests and benchmarks).
    static int32_t plans_held();
    // The lock around this module's FFTW planner calls; other planner calls of
    // the module take it too.
    static std::mutex& planner_lock();

private:
    struct Entry;
    // The plans held, one entry per window size. Guarded by planner_lock().
    static Entry*& registry();
    explicit SharedPlan(Entry* entry) : entry_(entry) {}
    Entry* entry_ = nullptr;
};

}  // namespace lyr::dsp
