// The spectrum analyser's computation: overlapped FFT frames fed with blocks of
// samples (the audio thread), lists of bin magnitudes taken out by a poll (the
// scheduler thread), and the settings that shape them. No host type here.
//
// Small footprint. Every frame transforms the last window_size samples of the
// same signal, so the analyser keeps one ring of them (floats) and one pair of
// transform arrays, and runs the window size's shared plan there. A frame's
// pass visits bins [0, half_size) over the half_size samples after its
// transform, and the domain may grow at any block, so a frame at position p
// still needs bins [p, half_size): from its transform until it reaches
// half_size it holds a pooled array of the bins' powers (re * re + im * im),
// from which every visit takes its linear magnitude or its decibels. At most
// (overlap + 1) / 2 frames are in their pass at once. Blocks are cut at
// transforms, so no frame takes a slot in the middle of a block piece.
//
// Hand-over between the two threads: each frame keeps its working list, which
// only the audio side touches (entries from an earlier domain stay until
// rewritten, as they always did). When a frame's list is complete (its
// position reaches the high bin after its second transform or later) the audio
// side copies it into its one free slot and swaps that slot in as the frame's
// newest, with a "fresh" mark, in one atomic exchange; it takes the slot it got
// back as its free one. The poll swaps a fresh newest slot out against its own
// one slot, in one atomic exchange. So overlap + 2 slots serve every frame;
// neither side waits; a list taken by the poll is exactly the list the frame
// completed, and the latest completion since the last poll is never lost.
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
#include "fft_frames.h"
#include "sample_ring.h"
#include "shared_plan.h"
#include "transform_step.h"

namespace lyr::spectrum {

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
    // The builds of the loops (decibels; with baseline_linear the baseline
    // build of the others): by default lyr::dsp::best_decibel_build() and the
    // widest build of the others this processor runs. Every build gives the
    // same bits; tests and benchmarks choose.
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

    // Bytes this analyser holds: itself and its buffers, the shared plan and
    // the companion excluded.
    std::size_t bytes_held() const;

private:
    struct Frame {
        int32_t start = 0;               // position at creation: the stagger
        int32_t powers = -1;             // pooled power array while in its pass, else -1 (audio side only)
        std::atomic<int32_t> newest{0};  // hand-over slot of its newest list, | kFresh until taken
    };

    bool take_buffers();
    void release();
    void publish_bins(int32_t low, int32_t high);
    int32_t edge_to_bin(float edge) const;
    float* list_of(int32_t frame) const;
    float* slot_list(int32_t slot) const;
    double* power_array(int32_t index) const;
    void complete_list(int32_t frame, int32_t count);
    // One piece of a block, up to the next transform: the samples go into the
    // ring, every frame visits its positions, then full frames transform.
    template <bool Decibels>
    void run_piece(const float* samples, int32_t n, Bins bins);
    void transform_frames();
    // Blends a list of n entries into the running smoothed spectrum, whose
    // first n entries are then the list to send.
    void blend_smoothed(const float* list, int32_t n);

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

    lyr::dsp::SharedPlan plan_;
    void* block_ = nullptr;  // everything below, in one allocation
    std::size_t block_bytes_ = 0;
    Frame* frames_ = nullptr;  // `overlap` frames, or null when creation failed
    lyr::dsp::SampleRing ring_;
    double* transform_in_ = nullptr;         // window_size doubles
    fftw_complex* transform_out_ = nullptr;  // half_size + 1 bins
    double* powers_ = nullptr;               // power_arrays_ arrays of power_stride_ doubles
    int32_t* free_powers_ = nullptr;         // stack of the free power arrays
    int32_t free_power_count_ = 0;
    int32_t power_arrays_ = 0;
    std::size_t power_stride_ = 0;
    float* lists_ = nullptr;  // overlap working lists of list_stride_ floats
    std::size_t list_stride_ = 0;
    float* slots_ = nullptr;  // overlap + 2 hand-over slots of slot_stride_ floats
    std::size_t slot_stride_ = 0;
    int32_t* slot_counts_ = nullptr;  // entries of the list in each slot
    int32_t spare_slot_ = 0;          // audio side's free slot
    int32_t poll_slot_ = 0;           // poll side's slot
    float* warp_buffer_ = nullptr;    // half_size floats
    float* smooth_buffer_ = nullptr;  // half_size floats: the running smoothed spectrum
    int32_t smooth_primed_ = 0;       // entries of smooth_buffer seeded so far
    // Samples taken since creation: windows_ * window_size + phase_.
    int32_t phase_ = 0;
    int64_t windows_ = 0;
    // The highest frame of the group (equal starts) that transforms next.
    int32_t next_group_ = 0;
    std::size_t companion_bytes_ = 0;
    void* companion_ = nullptr;

    // Linear magnitudes and decibels of powers[0 .. count) into out[0 .. count).
    void (*take_linear_)(float* out, const double* powers, int32_t count, double scale) = nullptr;
    lyr::dsp::DecibelPowerLoop take_decibels_ = nullptr;
    lyr::dsp::TransformStep transform_ = nullptr;
    float silence_decibels_ = 0.0f;  // the decibels of a power of 0, before a frame's first transform

    lyr::core::Allocator alloc_;
    lyr::core::Reporter report_;

    friend struct SpectrumInternals;  // the tests' view of the smoothing
};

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

}  // namespace lyr::spectrum
