/*
 * Keeps a process-wide linked list of FFTW plans, one node per window size, each with a reference
 * count. of_size finds or makes the node under planner_lock. Each handle's reset decrements the
 * count under the same lock, unlinking and destroying the plan at zero. Moving a handle transfers
 * its node without touching the count.
 */
#include "shared_plan.h"

#include <new>

namespace lyr::dsp {

struct SharedPlan::Entry {
    int32_t window_size = 0;
    fftw_plan plan = nullptr;
    int32_t references = 0;
    Entry* next = nullptr;
};

SharedPlan::Entry*& SharedPlan::registry() {
    static Entry* first = nullptr;
    return first;
}

std::mutex& SharedPlan::planner_lock() {
    static std::mutex lock;
    return lock;
}

SharedPlan SharedPlan::of_size(int32_t window_size) {
    // Sizes below 2 yield an empty handle without taking the lock.
    if (window_size < 2) return {};
    const std::lock_guard<std::mutex> held(planner_lock());
    for (Entry* e = registry(); e; e = e->next) {
        if (e->window_size == window_size) {
            ++e->references;
            return SharedPlan(e);
        }
    }
    auto* entry = new (std::nothrow) Entry{};
    if (!entry) return {};
    // Planning arrays with the alignment every analyser's arrays have
    // (fftw_malloc aligns to at least FFTW's SIMD needs; analysers align to
    // 64 bytes, which satisfies the same codelets). Estimate-only planning
    // leaves them alone.
    auto* in = static_cast<double*>(fftw_malloc(sizeof(double) * static_cast<std::size_t>(window_size)));
    const auto bins = static_cast<std::size_t>(window_size / 2 + 1);
    auto* out = static_cast<fftw_complex*>(fftw_malloc(sizeof(fftw_complex) * bins));
    // The planning arrays serve only the planner; they can be freed at once because transform
    // passes its own arrays to each execution.
    if (in && out) entry->plan = fftw_plan_dft_r2c_1d(window_size, in, out, FFTW_ESTIMATE);
    fftw_free(in);
    fftw_free(out);
    // A failed allocation of either array also leaves plan null, so running out of memory ends
    // here too.
    if (!entry->plan) {
        delete entry;
        return {};
    }
    entry->window_size = window_size;
    entry->references = 1;
    entry->next = registry();
    registry() = entry;
    return SharedPlan(entry);
}

SharedPlan& SharedPlan::operator=(SharedPlan&& other) noexcept {
    if (this != &other) {
        reset();
        entry_ = other.entry_;
        other.entry_ = nullptr;
    }
    return *this;
}

void SharedPlan::reset() {
    if (!entry_) return;
    const std::lock_guard<std::mutex> held(planner_lock());
    if (--entry_->references == 0) {
        // Walking the link pointers unlinks the head and inner nodes the same way.
        for (Entry** link = &registry(); *link; link = &(*link)->next) {
            if (*link == entry_) {
                *link = entry_->next;
                break;
            }
        }
        fftw_destroy_plan(entry_->plan);
        delete entry_;
    }
    entry_ = nullptr;
}

int32_t SharedPlan::window_size() const { return entry_ ? entry_->window_size : 0; }

// Requires a non-empty handle; takes no lock.
void SharedPlan::transform(double* in, fftw_complex* out) const { fftw_execute_dft_r2c(entry_->plan, in, out); }

int32_t SharedPlan::plans_held() {
    const std::lock_guard<std::mutex> held(planner_lock());
    int32_t n = 0;
    for (const Entry* e = registry(); e; e = e->next) ++n;
    return n;
}

}  // namespace lyr::dsp
