#include "spectrum_core.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>
#include <vector>

#include "aligned_block.h"
#include "transform_scratch.h"

namespace lyr::spectrum {

namespace {

constexpr int32_t kFresh = int32_t{1} << 30;  // set on a frame's newest slot until the poll takes it
constexpr int32_t kSlotMask = kFresh - 1;

uint64_t pack(Bins b) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(b.high)) << 32) | static_cast<uint32_t>(b.low);
}

Bins unpack(uint64_t word) {
    return Bins{static_cast<int32_t>(static_cast<uint32_t>(word)), static_cast<int32_t>(word >> 32)};
}

// A setting's full value held to the 32-bit range.
int32_t held(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Linear magnitudes of a run of powers: the hot loop of the analysis.
[[gnu::always_inline]] inline void linear_magnitudes(float* out, const double* powers, int32_t count, double scale) {
    for (int32_t k = 0; k < count; ++k) out[k] = static_cast<float>(std::sqrt(powers[k]) * scale);
}

// The same loop built for AVX-512, AVX2 and the baseline. Square root, product
// and narrowing are exactly rounded on every path, so the bits are the same;
// the power is the one the decibel loops take, so a visit gives the bits that
// the magnitude of the complex bin gave.
#if defined(__x86_64__) || defined(__i386__)
[[gnu::target("avx512f")]] void take_linear_avx512(float* out, const double* powers, int32_t count, double scale) {
    linear_magnitudes(out, powers, count, scale);
}
[[gnu::target("avx2")]] void take_linear_avx2(float* out, const double* powers, int32_t count, double scale) {
    linear_magnitudes(out, powers, count, scale);
}
#endif
void take_linear_baseline(float* out, const double* powers, int32_t count, double scale) {
    linear_magnitudes(out, powers, count, scale);
}

}  // namespace

Spectrum::Spectrum(const Settings& settings, const lyr::core::Allocator& allocator, const lyr::core::Reporter& reporter)
    : companion_bytes_(settings.companion_bytes), alloc_(allocator), report_(reporter) {
    set_sample_rate(settings.sample_rate);

    int64_t window_size = settings.window_size;
    int64_t overlap = settings.overlap;
    if (window_size <= 0 || window_size % 2 != 0 || window_size > kMaxWindowSize) {
        window_size = kDefaultWindowSize;
        report_("lyr.spectrum~ :Error in FFT window size, set to 1024 samples");
    }
    if (overlap < 1 || !lyr::dsp::frames_fit(window_size, overlap)) {
        overlap = kDefaultOverlap;
        report_("lyr.spectrum~ :Error in overlapping, set to 2");
    }
    window_size_ = static_cast<int32_t>(window_size);
    overlap_ = static_cast<int32_t>(overlap);
    half_size_ = window_size_ / 2;
    scale_ = lyr::dsp::analysis_scale(half_size_);
    list_capacity_ = std::max(half_size_, kResizeLength);
    choose_loops(lyr::dsp::best_decibel_build(), false);

    domain_[0] = 0.0f;
    domain_[1] = static_cast<float>(sample_rate_ / 2);
    publish_bins(edge_to_bin(domain_[0]), edge_to_bin(domain_[1]));

    if (!take_buffers()) {
        release();
        report_(kNoMemoryMessage);
    }
}

Spectrum::~Spectrum() { release(); }

void Spectrum::choose_loops(lyr::dsp::DecibelBuild decibels, bool baseline_linear) {
#if defined(__x86_64__) || defined(__i386__)
    if (baseline_linear) take_linear_ = take_linear_baseline;
    else if (__builtin_cpu_supports("avx512f")) take_linear_ = take_linear_avx512;
    else if (__builtin_cpu_supports("avx2")) take_linear_ = take_linear_avx2;
    else take_linear_ = take_linear_baseline;
#else
    take_linear_ = take_linear_baseline;
#endif
    transform_ = lyr::dsp::transform_step(baseline_linear);
    take_decibels_ = lyr::dsp::decibel_power_loop(decibels);
    if (!take_decibels_) take_decibels_ = lyr::dsp::decibel_power_loop();
    const double silence = 0.0;
    take_decibels_(&silence_decibels_, &silence, 1, scale_);
}

// An edge in Hz as an FFT bin: (edge / sample_rate) * window_size in double
// precision, truncated towards zero, kept within 0..half_size.
int32_t Spectrum::edge_to_bin(float edge) const {
    if (sample_rate_ <= 0) return 0;
    const double bin = std::trunc(static_cast<double>(edge) / sample_rate_ * window_size_);
    if (!(bin >= 0.0)) return 0;
    return bin > half_size_ ? half_size_ : static_cast<int32_t>(bin);
}

void Spectrum::publish_bins(int32_t low, int32_t high) {
    bins_.store(pack(Bins{low, high}), std::memory_order_release);
}

float* Spectrum::list_of(int32_t frame) const { return lists_ + static_cast<std::size_t>(frame) * list_stride_; }
float* Spectrum::slot_list(int32_t slot) const { return slots_ + static_cast<std::size_t>(slot) * slot_stride_; }
double* Spectrum::power_array(int32_t index) const { return powers_ + static_cast<std::size_t>(index) * power_stride_; }

bool Spectrum::take_buffers() {
    const auto half = static_cast<std::size_t>(half_size_);
    const auto overlap = static_cast<std::size_t>(overlap_);
    // Frames in their pass at once: those whose position lies in [0, half_size)
    // at a transform. Positions are (window_size * i) / overlap plus a common
    // shift, so any half window holds at most (overlap + 1) / 2 of them.
    power_arrays_ = (overlap_ + 1) / 2;
    const int32_t slot_total = overlap_ + 2;

    // What every block touches first, so that it spans few pages; the
    // analyser's own transform arrays, used only while every shared pair is
    // taken, and the warp's scratch last.
    lyr::dsp::BlockLayout layout;
    const std::size_t at_frames = layout.place(sizeof(Frame) * overlap);
    const std::size_t at_ring = layout.place(lyr::dsp::SampleRing::bytes(window_size_));
    power_stride_ = (sizeof(double) * half + lyr::dsp::kBlockAlignment - 1) / lyr::dsp::kBlockAlignment *
                    lyr::dsp::kBlockAlignment / sizeof(double);
    const std::size_t at_powers =
        layout.place(sizeof(double) * power_stride_ * static_cast<std::size_t>(power_arrays_));
    const std::size_t at_free = layout.place(sizeof(int32_t) * static_cast<std::size_t>(power_arrays_));
    list_stride_ = half;
    const std::size_t at_lists = layout.place(sizeof(float) * list_stride_ * overlap);
    slot_stride_ = static_cast<std::size_t>(list_capacity_);
    const std::size_t at_slots = layout.place(sizeof(float) * slot_stride_ * static_cast<std::size_t>(slot_total));
    const std::size_t at_counts = layout.place(sizeof(int32_t) * static_cast<std::size_t>(slot_total));
    const std::size_t at_smooth = layout.place(sizeof(float) * half);
    const std::size_t at_warp = layout.place(sizeof(float) * half);
    const std::size_t at_in = layout.place(sizeof(double) * static_cast<std::size_t>(window_size_));
    const std::size_t at_out = layout.place(sizeof(fftw_complex) * (half + 1));

    plan_ = lyr::dsp::SharedPlan::of_size(window_size_);
    if (!plan_) return false;
    block_ = alloc_.allocate(layout.block_bytes());
    if (!block_) return false;
    if (companion_bytes_ > 0) {
        companion_ = alloc_.allocate(companion_bytes_ * static_cast<std::size_t>(list_capacity_));
        if (!companion_) return false;
    }
    block_bytes_ = layout.block_bytes();
    std::byte* start = lyr::dsp::BlockLayout::start(block_);
    using lyr::dsp::BlockLayout;
    ring_.attach(BlockLayout::at<float>(start, at_ring), window_size_);
    transform_in_ = BlockLayout::at<double>(start, at_in);
    transform_out_ = BlockLayout::at<fftw_complex>(start, at_out);
    powers_ = BlockLayout::at<double>(start, at_powers);
    free_powers_ = BlockLayout::at<int32_t>(start, at_free);
    lists_ = BlockLayout::at<float>(start, at_lists);
    slots_ = BlockLayout::at<float>(start, at_slots);
    slot_counts_ = BlockLayout::at<int32_t>(start, at_counts);
    warp_buffer_ = BlockLayout::at<float>(start, at_warp);
    smooth_buffer_ = BlockLayout::at<float>(start, at_smooth);

    std::fill_n(lists_, list_stride_ * overlap, 0.0f);
    std::fill_n(slot_counts_, slot_total, 0);
    for (int32_t k = 0; k < power_arrays_; ++k) free_powers_[k] = power_arrays_ - 1 - k;
    free_power_count_ = power_arrays_;
    // Frame i's newest slot is i; the audio side and the poll hold one each.
    Frame* frames = BlockLayout::at<Frame>(start, at_frames);
    for (int32_t i = 0; i < overlap_; ++i) {
        new (&frames[i]) Frame();
        frames[i].start = lyr::dsp::stagger_position(window_size_, i, overlap_);
        frames[i].newest.store(i, std::memory_order_relaxed);
    }
    spare_slot_ = overlap_;
    poll_slot_ = overlap_ + 1;
    phase_ = 0;
    windows_ = 0;
    next_group_ = overlap_ - 1;
    frames_ = frames;
    return true;
}

void Spectrum::release() {
    if (frames_) {
        for (int32_t i = 0; i < overlap_; ++i) frames_[i].~Frame();
        frames_ = nullptr;
    }
    alloc_.release(block_);
    block_ = nullptr;
    block_bytes_ = 0;
    alloc_.release(companion_);
    companion_ = nullptr;
    plan_.reset();
}

std::size_t Spectrum::bytes_held() const { return sizeof(*this) + block_bytes_; }

// The frame's list is complete: hand a copy of it to the poll side. Lists
// completed before the second transform carry samples from before the frame's
// first full window and are not handed out.
void Spectrum::complete_list(int32_t frame, int32_t count) {
    std::memcpy(slot_list(spare_slot_), list_of(frame), sizeof(float) * static_cast<std::size_t>(count));
    slot_counts_[spare_slot_] = count;
    spare_slot_ = frames_[frame].newest.exchange(spare_slot_ | kFresh, std::memory_order_acq_rel) & kSlotMask;
}

template <bool Decibels>
void Spectrum::run_piece(const float* samples, int32_t n, Bins bins) {
    const double scale = scale_;
    const int32_t count = bins.count();
    const int32_t window = window_size_;
    ring_.write(samples, n);
    for (int32_t i = 0; i < overlap_; ++i) {
        Frame& f = frames_[i];
        // The frame's position and the transforms it has run: its samples so
        // far, counted from its start at 0, are start + phase_ + windows_ * window.
        int32_t from = f.start + phase_;
        int64_t done = windows_;
        if (from >= window) {
            from -= window;
            ++done;
        }
        const int32_t to = from + n;  // never past the window: pieces end at transforms
        const int32_t lo = std::max(from, bins.low);
        const int32_t hi = std::min(to, bins.high);
        // Entry k of the list holds bin low + k.
        if (lo < hi) {
            float* out = list_of(i) + (lo - bins.low);
            if (f.powers >= 0) {
                const double* powers = power_array(f.powers) + lo;
                if (Decibels) take_decibels_(out, powers, hi - lo, scale);
                else take_linear_(out, powers, hi - lo, scale);
            } else {
                // Before its first transform a frame reads a cleared spectrum.
                std::fill_n(out, hi - lo, Decibels ? silence_decibels_ : 0.0f);
            }
        }
        if (from <= bins.high && bins.high < to && done >= 2) complete_list(i, count);
        // Past the pass: the powers go back to the pool.
        if (to >= half_size_ && f.powers >= 0) {
            free_powers_[free_power_count_++] = f.powers;
            f.powers = -1;
        }
    }
    const bool transforms = phase_ + n + frames_[next_group_].start == window;
    phase_ += n;
    if (phase_ == window) {
        phase_ = 0;
        ++windows_;
    }
    if (transforms) transform_frames();
}

// The frames of the next group have just filled their window: its transform
// (the ring's window into transform arrays, shared ones while free, see
// transform_scratch.h; the shared plan), then the powers of bins [0,
// half_size) into a pooled array for each frame's pass. The groups take
// turns from the highest start down, then from the top again.
void Spectrum::transform_frames() {
    const int32_t window = window_size_;
    const int32_t last = next_group_;
    int32_t first_of_group = last;
    while (first_of_group > 0 && frames_[first_of_group - 1].start == frames_[last].start) --first_of_group;
    next_group_ = first_of_group > 0 ? first_of_group - 1 : overlap_ - 1;
    const double* first = nullptr;
    for (int32_t i = first_of_group; i <= last; ++i) {
        Frame& f = frames_[i];
        if (free_power_count_ == 0) continue;  // cannot happen: the pool holds every frame in its pass
        f.powers = free_powers_[--free_power_count_];
        double* powers = power_array(f.powers);
        if (first) {
            // Frames sharing a start transform the same window.
            std::memcpy(powers, first, sizeof(double) * static_cast<std::size_t>(half_size_));
            continue;
        }
        const lyr::dsp::TransformScratch scratch(window, transform_in_, transform_out_);
        transform_(ring_, scratch.in(), plan_, scratch.out(), powers, half_size_);
        first = powers;
    }
}

void Spectrum::set_domain(std::optional<float> low, std::optional<float> high) {
    const int32_t nyquist = sample_rate_ / 2;
    if (low) domain_[0] = *low;
    if (!(domain_[0] >= 0.0f) || domain_[0] > static_cast<float>(nyquist - 1)) {
        domain_[0] = 0.0f;
        report_("lyr.spectrum~ : error in low size domain (minimum is 0)");
    }
    const int32_t low_bin = edge_to_bin(domain_[0]);

    if (high) domain_[1] = *high;
    if (!(domain_[1] <= static_cast<float>(nyquist)) || domain_[1] < domain_[0]) {
        domain_[1] = static_cast<float>(nyquist);
        report_("lyr.spectrum~ : error in high size domain (maximum is half of sampling-rate)");
        char line[96];
        std::snprintf(line, sizeof line, "lyr.spectrum~ : high size domain set to %f", static_cast<double>(domain_[1]));
        report_(line);
    }
    publish_bins(low_bin, edge_to_bin(domain_[1]));
}

Bins Spectrum::bins() const { return unpack(bins_.load(std::memory_order_acquire)); }

void Spectrum::set_sample_rate(double hz) {
    const double truncated = std::trunc(hz);
    sample_rate_ = truncated >= 0.0 && truncated <= INT32_MAX ? static_cast<int32_t>(truncated) : 0;
}

void Spectrum::set_logamp(int64_t logamp) { logamp_.store(held(logamp), std::memory_order_relaxed); }
void Spectrum::set_logfreq(int64_t logfreq) { logfreq_ = held(logfreq); }
void Spectrum::set_resize(int64_t resize) { resize_ = held(resize); }
void Spectrum::set_smooth(int64_t smooth) { smooth_ = held(smooth); }

int32_t Spectrum::position(int32_t frame) const {
    const int32_t p = frames_[frame].start + phase_;
    return p >= window_size_ ? p - window_size_ : p;
}
int64_t Spectrum::transforms(int32_t frame) const {
    return windows_ + (frames_[frame].start + phase_ >= window_size_ ? 1 : 0);
}
std::span<const float> Spectrum::working_list(int32_t frame) const {
    return {list_of(frame), static_cast<std::size_t>(half_size_)};
}

void Spectrum::process(std::span<const float> samples) {
    const auto n = static_cast<int32_t>(std::min<std::size_t>(samples.size(), INT32_MAX));
    if (!frames_ || n <= 0) return;
    const Bins bins = this->bins();
    const bool decibels = logamp_.load(std::memory_order_relaxed) == 1;
    for (int32_t done = 0; done < n;) {
        // The piece ends where the next group of frames fills its window.
        const int32_t piece = std::min(n - done, window_size_ - (frames_[next_group_].start + phase_));
        if (decibels) run_piece<true>(samples.data() + done, piece, bins);
        else run_piece<false>(samples.data() + done, piece, bins);
        done += piece;
    }
}

int32_t Spectrum::samples_to_list() const {
    if (!frames_) return INT32_MAX;
    const int32_t high = bins().high;
    int32_t samples = INT32_MAX;
    for (int32_t i = 0; i < overlap_; ++i) {
        // The frame visits position `high` after the samples up to it, in this
        // window or, once past it, in the next.
        const int32_t p = position(i);
        samples = std::min(samples, p <= high ? high - p + 1 : window_size_ - p + high + 1);
    }
    return samples;
}

void spectrum_warp(float* list, float* scratch, int32_t n) {
    if (n <= 0) return;
    std::memcpy(scratch, list, sizeof(float) * static_cast<std::size_t>(n));
    for (int32_t j = 0; j < n; ++j) {
        const auto k = static_cast<int32_t>(std::exp(static_cast<double>(j - n) / kWarpEntriesPerFactorE) * n);
        // Lists of 50 entries or fewer reach one past their top: the last entry stands in.
        const int32_t upper = std::min(k + 1, n - 1);
        list[j] = static_cast<float>((static_cast<double>(scratch[k]) + scratch[upper]) / 2.0);
    }
}

void Spectrum::blend_smoothed(const float* list, int32_t n) {
    if (n <= 0) return;
    float* smoothed = smooth_buffer_;
    // Entries 0 .. seeded - 1 hold a smoothed value; the rest were never
    // written (a domain wider than any before) and start from this list.
    const int32_t seeded = std::min(smooth_primed_, n);
    if (smooth_ <= 1) {
        // Factor 1: the list passes unchanged (the blend would lose small
        // entries that follow much larger smoothed values).
        std::memcpy(smoothed, list, sizeof(float) * static_cast<std::size_t>(n));
    } else {
        const double a = 2.0 / (static_cast<double>(smooth_) + 1.0);
        float* __restrict kept = smoothed;
        const float* __restrict fresh = list;
        for (int32_t j = 0; j < seeded; ++j) {
            // A non-finite smoothed entry (from non-finite input) would stay
            // so for good: it restarts from the fresh value instead. (Written
            // without a branch, so that the loop runs in vectors.)
            const float before = kept[j];
            const float now = fresh[j];
            const auto blended = static_cast<float>((static_cast<double>(now) - before) * a + before);
            kept[j] = std::fabs(before) <= std::numeric_limits<float>::max() ? blended : now;
        }
        for (int32_t j = seeded; j < n; ++j) smoothed[j] = list[j];
    }
    smooth_primed_ = std::max(smooth_primed_, n);
}

int32_t spectrum_resize(float* list, int32_t n) {
    // Nothing to stretch: an empty list stays empty.
    if (n <= 0) return 0;
    if (n >= kResizeLength) {
        // Every step-th entry, read upwards so that no entry is read after being overwritten.
        const int32_t step = n / kResizeLength;
        for (int32_t c = 0; c < kResizeLength; ++c) list[c] = list[c * step];
    } else {
        // Stretched: entry c from entry c*n/256, written downwards for the same reason.
        for (int32_t c = kResizeLength - 1; c >= 0; --c) list[c] = list[(c * n) / kResizeLength];
    }
    return kResizeLength;
}

int32_t Spectrum::poll(ListSink sink, void* context) {
    if (!frames_) return 0;
    int32_t sent = 0;
    for (int32_t i = 0; i < overlap_; ++i) {
        Frame& f = frames_[i];
        if (!(f.newest.load(std::memory_order_relaxed) & kFresh)) continue;
        poll_slot_ = f.newest.exchange(poll_slot_, std::memory_order_acq_rel) & kSlotMask;
        float* list = slot_list(poll_slot_);
        int32_t n = slot_counts_[poll_slot_];
        if (logfreq_ == 1) spectrum_warp(list, warp_buffer_, n);
        blend_smoothed(list, n);
        // The smoothed spectrum is the list to send; resized in the slot.
        const float* out = smooth_buffer_;
        if (resize_ == 1) {
            std::memcpy(list, smooth_buffer_, sizeof(float) * static_cast<std::size_t>(std::max(n, 0)));
            n = spectrum_resize(list, n);
            out = list;
        }
        sink(context, i, out, n);
        ++sent;
    }
    return sent;
}

std::vector<double> spectrum_list_frequencies(int32_t window_size, double sample_rate, int32_t low_bin,
                                              int32_t high_bin, int32_t logfreq, int32_t resize) {
    int32_t n = std::max(high_bin - low_bin, 0);
    // Entry k starts out at bin low_bin + k; positions and their midpoints are
    // exact in single precision, as lists of up to 8192 entries need.
    std::vector<float> position(static_cast<std::size_t>(std::max(n, kResizeLength)));
    std::vector<float> scratch(static_cast<std::size_t>(n));
    for (int32_t k = 0; k < n; ++k) position[static_cast<std::size_t>(k)] = static_cast<float>(k);
    if (logfreq == 1) spectrum_warp(position.data(), scratch.data(), n);
    if (resize == 1) n = spectrum_resize(position.data(), n);
    std::vector<double> hz(static_cast<std::size_t>(n));
    for (int32_t j = 0; j < n; ++j)
        hz[static_cast<std::size_t>(j)] =
            (low_bin + static_cast<double>(position[static_cast<std::size_t>(j)])) * sample_rate / window_size;
    return hz;
}

}  // namespace lyr::spectrum
