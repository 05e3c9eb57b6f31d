// Transform arrays shared by the analysers of a module, one transform at a
// time. An analyser's transform arrays are touched only while it transforms,
// so analysers can borrow a few shared ones instead: those stay in the cache,
// whereas each analyser's own arrays would be fetched again at every transform
// once many analysers run in turn.
//
// A borrow claims a free shared pair with one atomic exchange, never waiting;
// when every pair is in use (transforms running on other threads at that
// moment) or the window is larger than the shared pairs, it hands back the
// analyser's own arrays instead. Both are on 64-byte boundaries and apart, as
// a shared plan needs, so a transform gives the same bits in either.
#pragma once

#include <fftw3.h>

#include <cstdint>

namespace lyr::dsp {

class TransformScratch {
public:
    // Windows of up to this many samples can borrow a shared pair.
    static constexpr int32_t kMaxWindow = 16384;
    // Shared pairs: transforms at once on that many threads borrow.
    static constexpr int32_t kPairs = 4;

    // Borrows arrays for a transform of `window_size` samples: a shared pair
    // if one is free, else own_in and own_out.
    TransformScratch(int32_t window_size, double* own_in, fftw_complex* own_out);
    ~TransformScratch();
    TransformScratch(const TransformScratch&) = delete;
    TransformScratch& operator=(const TransformScratch&) = delete;

    double* in() const { return in_; }
    fftw_complex* out() const { return out_; }
    // Whether a shared pair was borrowed (for tests).
    bool shared() const { return pair_ >= 0; }

private:
    int32_t pair_ = -1;
    double* in_ = nullptr;
    fftw_complex* out_ = nullptr;
};

}  // namespace lyr::dsp
