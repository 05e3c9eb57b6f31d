// The frame code the signal analysers used before their small-footprint
// layout (every frame with its own input, spectrum and plan), kept for the
// tests only: the analysers' former implementations, which the current ones
// are held to bit for bit, are built on it.
//
// Overlapped-frame FFT analysis shared by the signal objects: staggered frames
// of a fixed window size, each transformed (real to complex, no analysis
// window) whenever it is full, and one bin of the last transform visited per
// sample that the frame takes.
#pragma once

#include <fftw3.h>

#include <algorithm>
#include <cstdint>

#include "core_support.h"
#include "fft_frames.h"

namespace lyr::dsp::reference {

// The frames' sizes, bounds and scale, unchanged since: the current ones.
using lyr::dsp::analysis_scale;
using lyr::dsp::frames_fit;
using lyr::dsp::kMaxFrames;
using lyr::dsp::kMaxFrameSamples;
using lyr::dsp::scaled_magnitude;
using lyr::dsp::stagger_position;

// Widens a block of samples to double, as the frames store them; a block that
// feeds several frames is widened once into a buffer of this many samples.
inline constexpr int32_t kWidenChunk = 256;
inline void widen(double* out, const float* samples, int32_t n) {
    for (int32_t k = 0; k < n; ++k) out[k] = static_cast<double>(samples[k]);
}

// One analysis frame: `input` (window_size doubles, cleared), `spectrum`
// (half_size + 1 complex bins, cleared, from fftw_malloc), an estimate-only
// real-to-complex plan from input to spectrum, and the position where the
// frame's next sample goes (also the bin visited at that sample).
struct FftFrame {
    double* input = nullptr;
    fftw_complex* spectrum = nullptr;
    fftw_plan plan = nullptr;
    int32_t position = 0;
};

// Takes the buffers (input through the allocator, spectrum through
// fftw_malloc) and the plan; false, with nothing held, on any failure.
// Plans are made on the calling thread (FFTW planning is not thread-safe).
bool fft_frame_open(FftFrame& f, int32_t window_size, int32_t position, const lyr::core::Allocator& alloc);
// Gives back what fft_frame_open took; accepts a zeroed frame that was never
// opened. Leaves the frame zeroed.
void fft_frame_close(FftFrame& f, const lyr::core::Allocator& alloc);

// Feeds `n` samples to a frame, one segment of positions at a time: a segment
// runs from the frame's position to the end of the block or of the window,
// whichever comes first. For each segment the samples are stored (widened to
// double) at their positions, then visit(from, to, offset) is called with the
// segment's positions [from, to) and the offset of its first sample in the
// block, while `spectrum` still holds the transform from before the segment.
// Then the position advances; when it reaches window_size the transform runs,
// the position goes back to 0 and transformed(offset_after) is called with
// the number of the block's samples taken so far.
//
// This is the per-sample scheme "store, visit bin `position`, advance,
// transform when full" taken a segment at a time: every bin is visited from
// the same transform and every transform sees the same input.
//
// `samples` are floats, or doubles already widened from floats (several frames
// fed the same block widen it once).
template <class Sample, class Visit, class Transformed>
inline void fft_frame_feed(FftFrame& f, int32_t window_size, const Sample* samples, int32_t n, Visit&& visit,
                           Transformed&& transformed) {
    int32_t offset = 0;
    while (offset < n) {
        const int32_t from = f.position;
        const int32_t count = std::min(n - offset, window_size - from);
        double* in = f.input + from;
        for (int32_t k = 0; k < count; ++k) in[k] = static_cast<double>(samples[offset + k]);
        visit(from, from + count, offset);
        offset += count;
        f.position = from + count;
        if (f.position == window_size) {
            fftw_execute(f.plan);
            f.position = 0;
            transformed(offset);
        }
    }
}

}  // namespace lyr::dsp::reference
