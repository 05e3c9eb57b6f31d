#include "transform_scratch.h"

#include <atomic>
#include <cstddef>

namespace lyr::dsp {

namespace {

struct alignas(64) Pair {
    double in[TransformScratch::kMaxWindow];
    fftw_complex out[TransformScratch::kMaxWindow / 2 + 1];
};

// Zero-initialised storage: pages no transform touches are never backed.
Pair pairs[TransformScratch::kPairs];

// One flag per pair, each on its own cache line.
struct alignas(64) Flag {
    std::atomic<bool> busy{false};
};
Flag flags[TransformScratch::kPairs];

}  // namespace

TransformScratch::TransformScratch(int32_t window_size, double* own_in, fftw_complex* own_out)
    : in_(own_in), out_(own_out) {
    if (window_size > kMaxWindow) return;
    for (int32_t k = 0; k < kPairs; ++k) {
        if (flags[k].busy.load(std::memory_order_relaxed)) continue;
        if (!flags[k].busy.exchange(true, std::memory_order_acquire)) {
            pair_ = k;
            in_ = pairs[k].in;
            out_ = pairs[k].out;
            return;
        }
    }
}

TransformScratch::~TransformScratch() {
    if (pair_ >= 0) flags[pair_].busy.store(false, std::memory_order_release);
}

}  // namespace lyr::dsp
