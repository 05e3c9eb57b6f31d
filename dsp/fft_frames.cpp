/*
 * Frame geometry: stagger offsets, the magnitude scale, and a bound on window size times overlap.
 */
#include "fft_frames.h"

namespace lyr::dsp {

int32_t stagger_position(int64_t window_size, int64_t index, int64_t overlap) {
    return static_cast<int32_t>((window_size * index) / overlap);
}

float analysis_scale(int32_t half_size) {
    return static_cast<float>((1.0 / static_cast<double>(half_size)) * 3.141592653589793);
}

bool frames_fit(int64_t window_size, int64_t overlap) {
    if (window_size < 2 || overlap < 1 || overlap > kMaxFrames) return false;
    // Dividing avoids forming window_size * overlap, so a huge window_size cannot overflow.
    return window_size <= kMaxFrameSamples / overlap;
}

}  // namespace lyr::dsp
