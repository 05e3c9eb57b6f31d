// lyr.spectrum~'s analyser as it was before its buffers were pooled (one
// input, spectrum, plan and triple buffer per frame), kept for the tests only:
// the analyser must give the same bits. Built with the analyser's flags and the
// same decibel loops.
// The spectrum analyser's computation: overlapped FFT frames fed with blocks of
// samples (the audio thread), lists of bin magnitudes taken out by a poll (the
// scheduler thread), and the settings that shape them. No host type here.
//
// Hand-over between the two threads: each frame keeps its working list, which
// only the audio side touches. When a frame's list is complete (its position
// reaches the high bin after its second transform or later) the audio side
// copies the list into the free slot of a per-frame triple buffer and swaps
// that slot in as the newest, with a "fresh" mark, in one atomic exchange. The
// poll swaps the newest slot out in one atomic exchange when it is marked
// fresh. Neither side waits; a list taken by the poll is exactly the list the
// frame completed, and the latest completion since the last poll is never lost.
//
// The domain reaches the audio side as one atomic word (low and high bin
// together), so a block always sees one consistent pair; so does "logamp".
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core_support.h"
#include "decibels.h"
#include "former_frames.h"

namespace lyr::spectrum::reference {

using lyr::dsp::reference::analysis_scale;
using lyr::dsp::reference::fft_frame_close;
using lyr::dsp::reference::fft_frame_feed;
using lyr::dsp::reference::fft_frame_open;
using lyr::dsp::reference::FftFrame;
using lyr::dsp::reference::frames_fit;
using lyr::dsp::reference::kMaxFrames;
using lyr::dsp::reference::kMaxFrameSamples;
using lyr::dsp::reference::kWidenChunk;
using lyr::dsp::reference::scaled_magnitude;
using lyr::dsp::reference::stagger_position;
using lyr::dsp::reference::widen;

inline constexpr int32_t kDefaultWindowSize = 1024;
inline constexpr int32_t kMaxWindowSize = 16384;
inline constexpr int32_t kDefaultOverlap = 2;
inline constexpr int32_t kResizeLength = 256;
inline constexpr int32_t kWarpEntriesPerFactorE = 50;
inline constexpr int32_t kMinInterval = 3;
inline constexpr int32_t kMaxInterval = 5000;
inline constexpr int32_t kFirstTickDelay = 10;

inline constexpr const char* kNoMemoryMessage =
    "lyr.spectrum~ : not enough memory for the analysis, the object stays silent";

// The FFT bins of a domain: the first bin that goes into the lists and the bin
// at which a frame's list counts as complete.
struct Bins {
    int32_t low = 0;
    int32_t high = 0;
    int32_t count() const { return high > low ? high - low : 0; }
};

struct Settings {
    // Kept per list entry for the caller (its outgoing atoms): companion().
    std::size_t companion_bytes = 0;
    // Creation arguments; 0 stands for a missing or non-integer argument.
    int64_t window_size = 0;
    int64_t overlap = 0;
    // Hz, truncated towards zero (see set_sample_rate).
    double sample_rate = 0.0;
};

// The lists a poll hands out: frame index, then `count` values.
using ListSink = void (*)(void* context, int32_t frame, const float* values, int32_t count);

// lyr.spectrum~'s whole behaviour: the creation arguments and their console
// lines, the domain and its bins, the frames and their lists, the hand-over to
// the poll, and the poll's warp, smoothing and resizing.
class Spectrum {
public:
    // Checks the creation arguments, posts their console lines, takes the
    // sample rate, derives the sizes and the full domain, and takes the frames,
    // plans and buffers. When memory or a plan cannot be had the analyser holds
    // nothing and processes nothing (a line is posted): see holds_analysis().
    explicit Spectrum(const Settings& settings, const lyr::core::Allocator& allocator = {},
                      const lyr::core::Reporter& reporter = {});
    ~Spectrum();
    Spectrum(const Spectrum&) = delete;
    Spectrum& operator=(const Spectrum&) = delete;

    bool holds_analysis() const { return frames_ != nullptr; }

    // The audio side: feeds a block of samples to every frame, in the
    // amplitude scale "logamp" sets. Allocates nothing and never waits.
    void process(std::span<const float> samples);

    // Samples that process must take before the next frame reaches the high
    // bin of the domain (where its list completes, if it has seen two
    // transforms); at least 1. INT32_MAX when the analyser holds no frames. A
    // caller that feeds that many samples and then polls sees every list.
    int32_t samples_to_list() const;

    // The poll: for each frame in index order whose list was completed since
    // the last poll, post-processes the list (warp, smoothing, resizing) and
    // hands it to `sink` with the frame index. Returns the number of lists
    // handed out.
    int32_t poll(ListSink sink, void* context);

    // The domain edges in Hz (a missing edge keeps its value), checked with
    // their console lines; the new bins reach the audio side at its next block.
    void set_domain(std::optional<float> low, std::optional<float> high);
    // A new sample rate (truncated towards zero; one that is not a positive
    // 32-bit number counts as 0, which gives empty lists); the bins keep their
    // values until the domain is set again.
    void set_sample_rate(double hz);
    // Each takes the full value and holds it to the 32-bit range before it is
    // stored. "logamp" 1: decibels, any other value linear magnitudes (from
    // the next block). "logfreq" 1: logarithmic warp; "resize" 1: 256-entry
    // lists; "smooth": smoothing span, values below 1 counting as 1 (from the
    // next poll).
    void set_logamp(int64_t logamp);
    void set_logfreq(int64_t logfreq);
    void set_resize(int64_t resize);
    void set_smooth(int64_t smooth);
    // The builds of the magnitude loops: by default the widest this processor
    // runs. Every build gives the same bits; tests and benchmarks choose.
    void choose_loops(lyr::dsp::DecibelBuild decibels, bool baseline_linear);
    // Where the console lines go from now on.
    void set_reporter(const lyr::core::Reporter& reporter) { report_ = reporter; }

    Bins bins() const;
    float domain_low() const { return domain_[0]; }
    float domain_high() const { return domain_[1]; }
    int32_t sample_rate() const { return sample_rate_; }
    int32_t window_size() const { return window_size_; }
    int32_t half_size() const { return half_size_; }
    int32_t overlap() const { return overlap_; }
    float scale() const { return scale_; }
    // Room for a list: max(half_size, 256) entries.
    int32_t list_capacity() const { return list_capacity_; }
    int32_t logamp() const { return logamp_.load(std::memory_order_relaxed); }
    int32_t logfreq() const { return logfreq_; }
    int32_t resize() const { return resize_; }
    int32_t smooth() const { return smooth_; }

    // A frame's state (frame < overlap, analyser holding its frames): where its
    // next sample goes, the transforms it has run, its working list (half_size
    // entries, entry k holding bin low + k as the audio side last wrote it).
    int32_t position(int32_t frame) const;
    int64_t transforms(int32_t frame) const;
    std::span<const float> working_list(int32_t frame) const;

    // Settings::companion_bytes for each of list_capacity() entries, or null
    // when the analyser holds nothing.
    void* companion() const { return companion_; }

    // Bytes of the analyser's buffers, FFT plans and companion excluded.
    std::size_t bytes_held() const;

private:
    struct Frame {
        FftFrame fft;
        float* magnitudes = nullptr;  // half_size entries: entry k is bin low + k (audio side only)
        int32_t transforms = 0;       // transforms run since creation (audio side only)

        // Triple buffer of completed lists: three slots of `list_capacity` floats.
        float* slots = nullptr;
        int32_t slot_count[3] = {0, 0, 0};
        int32_t back = 0;                // audio side's free slot
        std::atomic<int32_t> middle{1};  // newest completed slot, | kFresh until taken
        int32_t front = 2;               // poll side's slot
    };

    bool take_buffers();
    void release();
    void publish_bins(int32_t low, int32_t high);
    int32_t edge_to_bin(float edge) const;
    float* slot(const Frame& f, int32_t index) const;
    void complete_list(Frame& f, int32_t count);
    template <bool Decibels>
    void process_frames(const double* samples, int32_t n, Bins bins);
    // Blends a list of n entries into the running smoothed spectrum.
    void blend_smoothed(float* list, int32_t n);

    int32_t sample_rate_ = 0;
    int32_t window_size_ = 0;
    int32_t half_size_ = 0;
    int32_t overlap_ = 0;
    float scale_ = 0.0f;
    float domain_[2] = {0.0f, 0.0f};  // low and high edge in Hz
    std::atomic<uint64_t> bins_{0};   // packed Bins: what the audio side reads
    int32_t list_capacity_ = 0;
    std::atomic<int32_t> logamp_{1};
    int32_t logfreq_ = 0;
    int32_t resize_ = 0;
    int32_t smooth_ = 5;

    Frame* frames_ = nullptr;         // `overlap` frames, or null when creation failed
    float* warp_buffer_ = nullptr;    // half_size floats
    float* smooth_buffer_ = nullptr;  // half_size floats: the running smoothed spectrum
    int32_t smooth_primed_ = 0;       // entries of smooth_buffer seeded so far
    std::size_t companion_bytes_ = 0;
    void* companion_ = nullptr;

    // Linear magnitudes of bins [from, to) into out[0 .. to - from).
    void (*take_linear_)(float* out, const fftw_complex* spectrum, int32_t from, int32_t to, double scale) = nullptr;
    lyr::dsp::DecibelLoop take_decibels_ = nullptr;

    lyr::core::Allocator alloc_;
    lyr::core::Reporter report_;
};

// The two builds of the linear magnitude loop; the analyser takes the AVX2 one
// where the processor has it.
void take_linear_avx2(float* out, const fftw_complex* spectrum, int32_t from, int32_t to, double scale);
void take_linear_baseline(float* out, const fftw_complex* spectrum, int32_t from, int32_t to, double scale);

// The list steps of the poll. `list` holds `n` entries and has room for 256
// (resize); `scratch` has room for n.
void spectrum_warp(float* list, float* scratch, int32_t n);
int32_t spectrum_resize(float* list, int32_t n);  // returns the new length

// The frequency in Hz of every entry of the lists that a poll hands out for the
// bins [low_bin, high_bin) of a window_size-sample transform at sample_rate Hz,
// with the poll's warp (logfreq 1) and resizing (resize 1): bin b lies at
// b * sample_rate / window_size, and an entry that shows the mean of two entries
// lies midway between theirs. The poll's own list steps are applied to the bin
// positions, so the axis follows them.
std::vector<double> spectrum_list_frequencies(int32_t window_size, double sample_rate, int32_t low_bin,
                                              int32_t high_bin, int32_t logfreq, int32_t resize);

}  // namespace lyr::spectrum::reference
