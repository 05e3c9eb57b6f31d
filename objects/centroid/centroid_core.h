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
//
// Layout: every frame transforms the last window_size samples of the same
// signal, so the analyser keeps one float ring of them. A transform copies the
// window into aligned arrays (a module-wide pair while one is free, else the
// analyser's own), runs the plan shared by every analyser of its window size
// (out of place) and keeps the double powers re^2 + im^2 of the bins in a
// pass slot; a slot goes back to the pool when the pass completes. A pass's
// sums are taken whole when it completes, side by side with those of the
// passes that began since (each pass's sums in its own lane, in bin order, as
// alone); the bins are summed as the frame visits them only when the scale
// (logamp) changes in mid-pass. There are as many slots as frames can be
// mid-pass at once. Everything lives in one block from the allocator.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "core_support.h"
#include "decibels.h"
#include "sample_ring.h"
#include "shared_plan.h"
#include "transform_step.h"

namespace lyr::centroid {

inline constexpr int32_t kDefaultWindowSize = 1024;
inline constexpr int32_t kDefaultOverlap = 2;
inline constexpr int32_t kMaxOverlap = 8;

inline constexpr const char* kWindowSizeMessage = "lyr.centroid~ :Error in FFT window size, set to 1024 samples";
inline constexpr const char* kOverlapMessage = "lyr.centroid~ :Error in overlapping, set to 2";
inline constexpr const char* kNoMemoryMessage = "lyr.centroid~ :Not enough memory for the FFT frames, output held at 0";

struct Settings {
    // Creation arguments: a window size that is odd, not positive, beyond the
    // memory bound (window_size x overlap at most lyr::dsp::kMaxFrameSamples)
    // or whose buffers cannot be had becomes 1024 with the window-size line;
    // an overlap outside 1 to 8 becomes 2 with the overlap line. A host passes
    // 0 and -1 for missing arguments.
    int64_t window_size = kDefaultWindowSize;
    int64_t overlap = kDefaultOverlap;
    int64_t logamp = 0;        // 1: decibel values; anything else: power values
    float sample_rate = 0.0f;  // Hz; 0 until the signal chain is set up
};

// lyr.centroid~'s whole behaviour. If even the buffers for 1024 cannot be had,
// none are held, the output stays at 0 and start_signal() tries again.
class Centroid {
public:
    // Told of every completed pass that sets the output, in the order they set
    // it: the offset in the current process() block of the sample that first
    // carries the value, and the value.
    using PassSink = void (*)(void* context, int32_t sample, float centroid);

    explicit Centroid(const Settings& settings = {}, const lyr::core::Allocator& allocator = {},
                      const lyr::core::Reporter& reporter = {});
    ~Centroid();
    Centroid(const Centroid&) = delete;
    Centroid& operator=(const Centroid&) = delete;

    // The signal chain is set up (a dsp method, never the audio thread): the
    // sample rate, and the buffers taken if none are held (all or nothing;
    // reports when memory runs out). True when buffers are held.
    bool start_signal(float sample_rate);

    // Analyses n samples and writes n centroid samples. Input sample k is read
    // before output sample k is written, so `in` and `out` may be the same
    // block. Allocates nothing, locks nothing.
    void process(const float* in, float* out, int32_t n);

    // Where completed passes are told (null: nowhere). Not while process() runs.
    void set_pass_sink(PassSink sink, void* context) {
        pass_sink_ = sink;
        pass_context_ = context;
    }

    // The value as given (a C long in the host); only 1 selects decibels.
    // May be set on another thread while process() runs: it takes effect at
    // the next run of samples, as every run reads it once.
    void set_logamp(int64_t logamp) { logamp_.store(logamp, std::memory_order_relaxed); }
    int64_t logamp() const { return logamp_.load(std::memory_order_relaxed); }

    float centroid() const { return centroid_; }  // Hz, the output held now
    float sample_rate() const { return sample_rate_.load(std::memory_order_relaxed); }
    int32_t window_size() const { return window_size_; }
    int32_t overlap() const { return overlap_; }
    int32_t half_size() const { return half_size_; }
    float scale() const { return scale_; }  // pi / half_size, for decibel values
    bool has_buffers() const { return held_.load(std::memory_order_acquire); }
    // Where frame i's next sample goes (also the bin it visits then), and
    // whether its current pass began after bin 1 and will not set the output.
    int32_t frame_position(int32_t i) const { return position_[i]; }
    bool partial_pass(int32_t i) const { return partial_[i]; }
    // Pass slots held (the most frames mid-pass at once).
    int32_t pass_slots() const { return slots_; }
    // Bytes held per instance: this object and its block (the shared plan not
    // counted); this object alone while no buffers are held.
    std::size_t bytes_held() const { return sizeof(*this) + block_bytes_; }

private:
    void size_analysis(int32_t window_size, int32_t overlap);
    bool take_buffers();
    void release_buffers();
    // Feeds a run of samples in which no frame completes a pass or transforms
    // before the last sample; the output then changes at most at that sample.
    void run_samples(const float* in, int32_t n, int32_t last);
    void complete_pass(int32_t frame, int32_t logamp, float sample_rate, int32_t last);
    void transform_frame(int32_t frame, int32_t logamp);
    void take_pending_sums(int32_t mode);
    float pass_centroid_wide(const double* powers, int32_t logamp, float sample_rate) const;

    lyr::core::Allocator allocator_;
    lyr::core::Reporter reporter_;
    lyr::dsp::SharedPlan plan_;
    lyr::dsp::TransformStep transform_ = nullptr;
    lyr::dsp::DecibelPowerLoop decibels_ = nullptr;
    std::atomic<int64_t> logamp_{0};
    std::atomic<float> sample_rate_{0.0f};
    std::atomic<bool> held_{false};  // the buffers below are set up (published to the audio thread)
    int32_t window_size_ = 0;        // N, even, at least 2
    int32_t overlap_ = 0;            // 1 to 8
    int32_t half_size_ = 0;          // N / 2
    float scale_ = 0.0f;
    float centroid_ = 0.0f;
    PassSink pass_sink_ = nullptr;
    void* pass_context_ = nullptr;

    // The block: the ring, the transform's input and output, the pass slots.
    void* block_ = nullptr;
    std::size_t block_bytes_ = 0;
    lyr::dsp::SampleRing ring_;  // the last N samples
    double* transform_in_ = nullptr;
    fftw_complex* transform_out_ = nullptr;
    double* slot_powers_ = nullptr;  // slots_ runs of slot_stride_ doubles: powers of bins 0..half
    std::size_t slot_stride_ = 0;
    int32_t slots_ = 0;
    int32_t free_slots_[kMaxOverlap] = {};  // a stack of free slot numbers
    int32_t free_count_ = 0;

    // Per frame.
    int32_t position_[kMaxOverlap] = {};
    int32_t slot_[kMaxOverlap] = {};  // the slot of the running pass, -1 between passes
    // The sums of the running pass: of every bin of it when pass_mode_ is the
    // scale in force at its transform (0 power, 1 decibels), taken once
    // pending_ is cleared; of the bins visited so far when it is kBinByBin.
    static constexpr int32_t kBinByBin = -1;
    int32_t pass_mode_[kMaxOverlap] = {};
    bool pending_[kMaxOverlap] = {};
    float moment_sums_[kMaxOverlap] = {};
    float weight_sums_[kMaxOverlap] = {};
    bool partial_[kMaxOverlap] = {};
};

}  // namespace lyr::centroid
