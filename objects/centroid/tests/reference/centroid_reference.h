// The centroid analyser as it stood before its small-footprint layout: every
// frame with its own input, spectrum and plan. Kept in the tests only, built
// with the core's flags and decibel loops, as the reference the current core
// is held to bit for bit.
//
// Spectral centroid of overlapped FFT frames, as an audio-rate signal.
//
// `overlap` frames of `window_size` samples, staggered by about
// window_size / overlap samples, each transformed whenever it is full. After a
// transform the frame takes one bin per sample, from bin 0 to bin half_size,
// summing the bin values (power, or decibels when logamp is 1) and bin index x
// value; at bin half_size the pass is complete and the frame's centroid in Hz
// becomes the output, held on every sample until the next pass of any frame
// completes.
//
// Buffers start cleared, so passes before a frame's first transform see
// silence and the output is defined from the first sample: 0 until the first
// pass completes. A frame that starts inside a pass (position 2 to half_size)
// skips that first, partial pass.
#pragma once

#include <atomic>
#include <cstdint>

#include "core_support.h"
#include "decibels.h"
#include "former_frames.h"

namespace lyr::centroid::reference {

inline constexpr int32_t kDefaultWindowSize = 1024;
inline constexpr int32_t kDefaultOverlap = 2;
inline constexpr int32_t kMaxOverlap = 8;

inline constexpr const char* kWindowSizeMessage = "lyr.centroid~ :Error in FFT window size, set to 1024 samples";
inline constexpr const char* kOverlapMessage = "lyr.centroid~ :Error in overlapping, set to 2";
inline constexpr const char* kNoMemoryMessage = "lyr.centroid~ :Not enough memory for the FFT frames, output held at 0";

// One analysis frame, as the former frame code keeps it.
using Frame = lyr::dsp::reference::FftFrame;

// The analyser state. A binding embeds it in its instance record; `logamp` and
// `sample_rate` are the binding's to set (attribute, signal set-up) and setup()
// leaves them alone. Both may be set on another thread while process() runs,
// so they are atomic words (process() reads each once per run of samples).
struct Centroid {
    std::atomic<float> sample_rate{0.0f};      // Hz; 0 until the signal chain is set up
    int32_t window_size = 0;                   // N, even, at least 2
    int32_t overlap = 0;                       // 1 to 8
    int32_t half_size = 0;                     // N / 2
    float scale = 0.0f;                        // pi / half_size, for decibel values
    Frame* frames = nullptr;                   // `overlap` frames, or null when memory ran out
    float* weight_sums = nullptr;              // per frame: sum of bin values of the current pass
    float* moment_sums = nullptr;              // per frame: sum of bin index x bin value
    float centroid = 0.0f;                     // Hz, written to every output sample
    lyr::dsp::DecibelLoop decibels = nullptr;  // decibel values of a run of bins (set up by setup())
    std::atomic<long> logamp{0};  // 1: decibel values; anything else: power values (an attribute: a C long)
    // Per frame: its current pass began after bin 1 (a frame staggered into the
    // middle of a pass at creation), so it covers only part of the bins and does
    // not set the output.
    bool partial_pass[kMaxOverlap] = {};
    // Told of every completed pass that sets the output, in the order they set
    // it: the offset in the current process() block of the sample that first
    // carries the value, and the value. Null for the objects; callers that keep
    // every frame's centroid (the Python module) set it.
    void (*pass_sink)(void* context, int32_t sample, float centroid) = nullptr;
    void* pass_context = nullptr;
    lyr::core::Allocator allocator;
    lyr::core::Reporter reporter;
};

// Reads the creation arguments (window size, overlap; pass 0 and -1 where an
// argument is missing or not an integer), reports and replaces bad ones, and
// takes the frames with cleared buffers. A window size that is odd, not
// positive, beyond the memory bound of the frames (window_size x overlap at
// most lyr::dsp::kMaxFrameSamples) or whose buffers cannot be had becomes 1024
// with the window-size line. If even those cannot be had, no frames are held,
// the output stays at the last centroid (0) and take_frames() may try again.
void setup(Centroid& c, int64_t window_size, int64_t overlap, const lyr::core::Allocator& allocator,
           const lyr::core::Reporter& reporter);

// Takes the frames for the current window size and overlap if none are held
// (all or nothing; reports when memory runs out). True when frames are held.
bool take_frames(Centroid& c);

// Gives back every buffer and plan; the state can be set up again.
void release(Centroid& c);

// Analyses n samples and writes n centroid samples. Input sample k is read
// before output sample k is written, so `in` and `out` may be the same block.
// Allocates nothing.
void process(Centroid& c, const float* in, float* out, int32_t n);

}  // namespace lyr::centroid::reference
