#include "spectrum_reference_core.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>
#include <vector>

namespace lyr::spectrum::reference {

namespace {

constexpr int32_t kFresh = 4;  // set on `middle` while its slot has not been taken
constexpr int32_t kSlotMask = 3;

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

// Bins [from, to) of the spectrum into out[0 .. to - from), linear: the hot
// loop of the analysis.
[[gnu::always_inline]] inline void linear_magnitudes(float* out, const fftw_complex* spectrum, int32_t from, int32_t to,
                                                     double scale) {
    const fftw_complex* bin = spectrum + from;
    const int32_t count = to - from;
    for (int32_t k = 0; k < count; ++k) out[k] = static_cast<float>(scaled_magnitude(bin[k], scale));
}

}  // namespace

// The same loop built for AVX2 and for the baseline. Square root, product and
// narrowing are exactly rounded on both paths, so the bits are the same.
#if defined(__x86_64__) || defined(__i386__)
[[gnu::target("avx2")]] void take_linear_avx2(float* out, const fftw_complex* spectrum, int32_t from, int32_t to,
                                              double scale) {
    linear_magnitudes(out, spectrum, from, to, scale);
}
#else
void take_linear_avx2(float* out, const fftw_complex* spectrum, int32_t from, int32_t to, double scale) {
    linear_magnitudes(out, spectrum, from, to, scale);
}
#endif
void take_linear_baseline(float* out, const fftw_complex* spectrum, int32_t from, int32_t to, double scale) {
    linear_magnitudes(out, spectrum, from, to, scale);
}

Spectrum::Spectrum(const Settings& settings, const lyr::core::Allocator& allocator, const lyr::core::Reporter& reporter)
    : companion_bytes_(settings.companion_bytes), alloc_(allocator), report_(reporter) {
    set_sample_rate(settings.sample_rate);

    int64_t window_size = settings.window_size;
    int64_t overlap = settings.overlap;
    if (window_size <= 0 || window_size % 2 != 0 || window_size > kMaxWindowSize) {
        window_size = kDefaultWindowSize;
        report_("lyr.spectrum~ :Error in FFT window size, set to 1024 samples");
    }
    if (overlap < 1 || !frames_fit(window_size, overlap)) {
        overlap = kDefaultOverlap;
        report_("lyr.spectrum~ :Error in overlapping, set to 2");
    }
    window_size_ = static_cast<int32_t>(window_size);
    overlap_ = static_cast<int32_t>(overlap);
    half_size_ = window_size_ / 2;
    scale_ = analysis_scale(half_size_);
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
    take_linear_ = !baseline_linear && __builtin_cpu_supports("avx2") ? take_linear_avx2 : take_linear_baseline;
#else
    (void)baseline_linear;
    take_linear_ = take_linear_baseline;
#endif
    take_decibels_ = lyr::dsp::decibel_loop(decibels);
    if (!take_decibels_) take_decibels_ = lyr::dsp::decibel_loop();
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

float* Spectrum::slot(const Frame& f, int32_t index) const {
    return f.slots + static_cast<std::size_t>(index) * static_cast<std::size_t>(list_capacity_);
}

bool Spectrum::take_buffers() {
    const auto half = static_cast<std::size_t>(half_size_);
    const auto capacity = static_cast<std::size_t>(list_capacity_);
    warp_buffer_ = static_cast<float*>(alloc_.allocate(sizeof(float) * half));
    smooth_buffer_ = static_cast<float*>(alloc_.allocate(sizeof(float) * half));
    if (companion_bytes_ > 0) {
        companion_ = alloc_.allocate(companion_bytes_ * capacity);
        if (!companion_) return false;
    }
    void* frames = alloc_.allocate(sizeof(Frame) * static_cast<std::size_t>(overlap_));
    if (!warp_buffer_ || !smooth_buffer_ || !frames) {
        alloc_.release(frames);
        return false;
    }
    frames_ = static_cast<Frame*>(frames);
    for (int32_t i = 0; i < overlap_; ++i) new (&frames_[i]) Frame();
    for (int32_t i = 0; i < overlap_; ++i) {
        Frame& f = frames_[i];
        f.magnitudes = static_cast<float*>(alloc_.allocate(sizeof(float) * half));
        f.slots = static_cast<float*>(alloc_.allocate(sizeof(float) * capacity * 3));
        if (!f.magnitudes || !f.slots) return false;
        std::fill_n(f.magnitudes, half, 0.0f);
        std::fill_n(f.slots, capacity * 3, 0.0f);
        const int32_t position = stagger_position(window_size_, i, overlap_);
        if (!fft_frame_open(f.fft, window_size_, position, alloc_)) return false;
    }
    return true;
}

void Spectrum::release() {
    if (frames_) {
        for (int32_t i = 0; i < overlap_; ++i) {
            Frame& f = frames_[i];
            fft_frame_close(f.fft, alloc_);
            alloc_.release(f.magnitudes);
            alloc_.release(f.slots);
            f.~Frame();
        }
        alloc_.release(frames_);
        frames_ = nullptr;
    }
    alloc_.release(warp_buffer_);
    alloc_.release(smooth_buffer_);
    alloc_.release(companion_);
    companion_ = nullptr;
    warp_buffer_ = nullptr;
    smooth_buffer_ = nullptr;
}

std::size_t Spectrum::bytes_held() const {
    if (!frames_) return 0;
    const auto half = static_cast<std::size_t>(half_size_);
    const auto window = static_cast<std::size_t>(window_size_);
    const std::size_t per_frame = sizeof(double) * window + sizeof(fftw_complex) * (half + 1) + sizeof(float) * half +
                                  sizeof(float) * static_cast<std::size_t>(list_capacity_) * 3 + sizeof(Frame);
    return 2 * sizeof(float) * half + per_frame * static_cast<std::size_t>(overlap_);
}

// The frame's list is complete: hand a copy of it to the poll side. Lists
// completed before the second transform carry samples from before the frame's
// first full window and are not handed out.
void Spectrum::complete_list(Frame& f, int32_t count) {
    if (f.transforms < 2) return;
    std::memcpy(slot(f, f.back), f.magnitudes, sizeof(float) * static_cast<std::size_t>(count));
    f.slot_count[f.back] = count;
    f.back = f.middle.exchange(f.back | kFresh, std::memory_order_acq_rel) & kSlotMask;
}

template <bool Decibels>
void Spectrum::process_frames(const double* samples, int32_t n, Bins bins) {
    const double scale = scale_;
    const int32_t count = bins.count();
    for (int32_t i = 0; i < overlap_; ++i) {
        Frame& f = frames_[i];
        fft_frame_feed(
            f.fft, window_size_, samples, n,
            [&](int32_t from, int32_t to, int32_t) {
                const int32_t lo = std::max(from, bins.low);
                const int32_t hi = std::min(to, bins.high);
                // Entry k of the list holds bin low + k.
                if (lo < hi) {
                    float* out = f.magnitudes + (lo - bins.low);
                    if (Decibels) take_decibels_(out, f.fft.spectrum + lo, hi - lo, scale);
                    else take_linear_(out, f.fft.spectrum, lo, hi, scale);
                }
                if (from <= bins.high && bins.high < to) complete_list(f, count);
            },
            [&](int32_t) {
                if (f.transforms < INT32_MAX) ++f.transforms;
            });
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

int32_t Spectrum::position(int32_t frame) const { return frames_[frame].fft.position; }
int64_t Spectrum::transforms(int32_t frame) const { return frames_[frame].transforms; }
std::span<const float> Spectrum::working_list(int32_t frame) const {
    return {frames_[frame].magnitudes, static_cast<std::size_t>(half_size_)};
}

void Spectrum::process(std::span<const float> samples) {
    const auto n = static_cast<int32_t>(std::min<std::size_t>(samples.size(), INT32_MAX));
    if (!frames_ || n <= 0) return;
    const Bins bins = this->bins();
    const bool decibels = logamp_.load(std::memory_order_relaxed) == 1;
    // Every frame takes the same samples: widened once, a chunk at a time.
    double widened[kWidenChunk];
    for (int32_t done = 0; done < n; done += kWidenChunk) {
        const int32_t count = std::min(kWidenChunk, n - done);
        widen(widened, samples.data() + done, count);
        if (decibels) process_frames<true>(widened, count, bins);
        else process_frames<false>(widened, count, bins);
    }
}

int32_t Spectrum::samples_to_list() const {
    if (!frames_) return INT32_MAX;
    const int32_t high = bins().high;
    int32_t samples = INT32_MAX;
    for (int32_t i = 0; i < overlap_; ++i) {
        // The frame visits position `high` after the samples up to it, in this
        // window or, once past it, in the next.
        const int32_t p = frames_[i].fft.position;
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

void Spectrum::blend_smoothed(float* list, int32_t n) {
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
        for (int32_t j = 0; j < seeded; ++j) {
            // A non-finite smoothed entry (from non-finite input) would stay
            // so for good: it restarts from the fresh value instead.
            if (std::isfinite(smoothed[j]))
                smoothed[j] = static_cast<float>((static_cast<double>(list[j]) - smoothed[j]) * a + smoothed[j]);
            else smoothed[j] = list[j];
            list[j] = smoothed[j];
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
        if (!(f.middle.load(std::memory_order_relaxed) & kFresh)) continue;
        f.front = f.middle.exchange(f.front, std::memory_order_acq_rel) & kSlotMask;
        float* list = slot(f, f.front);
        int32_t n = f.slot_count[f.front];
        if (logfreq_ == 1) spectrum_warp(list, warp_buffer_, n);
        blend_smoothed(list, n);
        if (resize_ == 1) n = spectrum_resize(list, n);
        sink(context, i, list, n);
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

}  // namespace lyr::spectrum::reference
