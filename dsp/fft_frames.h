// Overlapped-frame FFT analysis shared by the signal objects: staggered frames
// of a fixed window size, each transformed (real to complex, no analysis
// window) whenever it is full, and one bin of the last transform visited per
// sample that the frame takes. The frames' common sizes and bounds.
#pragma once

#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core_support.h"
#include "decibels.h"

namespace lyr::dsp {

// Start position of frame `index` of `overlap` staggered frames:
// (window_size * index) / overlap, the product in 64 bits.
int32_t stagger_position(int64_t window_size, int64_t index, int64_t overlap);

// The magnitude normalisation of the analysis: (1 / half_size) * pi in double
// precision, narrowed to float.
float analysis_scale(int32_t half_size);

// sqrt(re^2 + im^2) * scale in double precision.
inline double scaled_magnitude(const fftw_complex& bin, double scale) {
    return std::sqrt(bin[0] * bin[0] + bin[1] * bin[1]) * scale;
}

// Memory bound for a set of frames: at most kMaxFrames frames and at most
// kMaxFrameSamples samples over all frames (window size x overlap), which
// bounds an analyser's buffers. Larger requests are treated as bad arguments
// by the objects.
inline constexpr int64_t kMaxFrames = 4096;
inline constexpr int64_t kMaxFrameSamples = int64_t{1} << 22;
bool frames_fit(int64_t window_size, int64_t overlap);

}  // namespace lyr::dsp
