// The 64-bit signal chain's vectors and the 32-bit samples the signal objects
// compute with: the conversion at the boundary, written once for every host and
// object, and the scratch vectors a "dsp64" method takes for it.
#pragma once

#include <algorithm>
#include <cstddef>

#include "host_api.h"

namespace lyr::frame {

using namespace hostapi;  // the host's allocator, whichever host layer is built against

// Each 64-bit sample as the nearest 32-bit float, as Max's wrapper hands a
// 32-bit object its inputs; and 32-bit samples back, exactly.
inline void narrow_samples(const double* in, float* out, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<float>(in[i]);
}

inline void widen_samples(const float* in, double* out, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<double>(in[i]);
}

// 32-bit vectors for a perform routine on the 64-bit chain: taken from the host's
// allocator in "dsp64", never in the perform routine, and given back by the
// destructor. A record holding one constructs it (placement new) before use.
class SampleScratch {
public:
    // Room for `vectors` vectors of `frames` samples each; what it holds already is
    // kept when it is enough. False (and no room) when the host has no memory.
    bool reserve(long vectors, long frames) {
        if (vectors <= vectors_ && frames <= frames_) return true;
        release();
        if (vectors < 1 || frames < 1) return true;
        auto* block = sysmem_newptr(static_cast<long>(sizeof(float)) * vectors * frames);
        if (!block) return false;
        samples_ = reinterpret_cast<float*>(block);
        vectors_ = vectors;
        frames_ = frames;
        return true;
    }
    void release() {
        sysmem_freeptr(samples_);
        samples_ = nullptr;
        vectors_ = frames_ = 0;
    }
    float* vector(long i) const { return samples_ + i * frames_; }
    long frames() const { return frames_; }

private:
    float* samples_ = nullptr;
    long vectors_ = 0, frames_ = 0;
};

// One signal in, at most one out: runs `process(in, out, count)` on 32-bit copies
// of a 64-bit routine's vectors (`out` null for an object without a signal
// outlet), in pieces that fit the scratch, and writes the results back as doubles.
// Without scratch (the host had no memory) the output is silence.
template <class Process>
void perform_narrowed(const SampleScratch& scratch, const double* in, double* out, long frames, Process&& process) {
    if (scratch.frames() == 0) {
        if (out) std::fill(out, out + std::max(frames, 0L), 0.0);
        return;
    }
    float* in32 = scratch.vector(0);
    float* out32 = out ? scratch.vector(1) : nullptr;
    for (long done = 0; done < frames;) {
        const long n = std::min(frames - done, scratch.frames());
        narrow_samples(in + done, in32, static_cast<std::size_t>(n));
        process(in32, out32, n);
        if (out) widen_samples(out32, out + done, static_cast<std::size_t>(n));
        done += n;
    }
}

}  // namespace lyr::frame
