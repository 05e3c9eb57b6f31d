#include "centroid_core.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "aligned_block.h"
#include "fft_frames.h"
#include "transform_scratch.h"

namespace lyr::centroid {

namespace {

float pass_centroid_of_mean(double mean_bin, int32_t logamp, float sample_rate, int32_t window_size) {
    const double rate = sample_rate;
    const double hz = mean_bin * rate / window_size + rate * 0.5 / window_size;
    // Decibel weights are mostly negative: the mean bin is mirrored about half the sample rate.
    return static_cast<float>(logamp == 1 ? rate / 2 - hz : hz);
}

float pass_centroid(float moment_sum, float weight_sum, int32_t logamp, float sample_rate, int32_t window_size) {
    if (weight_sum == 0.0f) return 0.0f;
    const double mean_bin = static_cast<double>(moment_sum) / static_cast<double>(weight_sum);
    return pass_centroid_of_mean(mean_bin, logamp, sample_rate, window_size);
}

bool overflowed(float moment, float weight) { return !std::isfinite(moment) || !std::isfinite(weight); }

// The most frames mid-pass (position 0 to half) at once. The count rises only
// when a frame transforms (its position becomes 0), so it is largest right
// after some frame's transform; the positions then are the starts relative to
// that frame's.
int32_t most_passes_at_once(int32_t window_size, int32_t overlap) {
    const int32_t half = window_size / 2;
    int32_t most = 0;
    for (int32_t j = 0; j < overlap; ++j) {
        const int32_t start_j = lyr::dsp::stagger_position(window_size, j, overlap);
        int32_t count = 0;
        for (int32_t i = 0; i < overlap; ++i) {
            const int32_t start_i = lyr::dsp::stagger_position(window_size, i, overlap);
            const int32_t position = ((start_i - start_j) % window_size + window_size) % window_size;
            count += position <= half;
        }
        most = std::max(most, count);
    }
    return most;
}

// The bins one frame takes during a run of samples: [first, last] of its
// pass's powers, added to the sums where its pass keeps them.
struct BinRun {
    const double* powers;
    int32_t first;
    int32_t last;
    float* moment;
    float* weight;
};

// How powers become values: decibels through the analyser's loop, or narrowed.
struct BinValues {
    double scale;
    lyr::dsp::DecibelPowerLoop decibels;
};

// Four floats as one vector (GCC and Clang vector extensions): lane-wise
// products and sums, each rounded as its scalar would be.
using Lanes = float __attribute__((vector_size(16)));
// These vectors pass by value only between inline functions of this file, so
// GCC's note that the 32-bit x86 ABI for such arguments once changed concerns no caller.
#pragma GCC diagnostic ignored "-Wpsabi"
constexpr int kLanes = 4;

// The sums of up to four runs side by side, one lane each. Each run's sums
// take its values one after another, in bin order and in single precision,
// exactly as one run alone would; lanes without a run take zeros.
struct LaneSums {
    Lanes bin = {};  // each run's next bin, exact in a float (at most 2^22)
    Lanes moment = {};
    Lanes weight = {};

    // Built in registers: lanes stored one by one and loaded whole would stall
    // the load until the stores drain.
    LaneSums(BinRun* const* runs, int k)
        : bin(lanes(runs, k, [](const BinRun& r) { return static_cast<float>(r.first); })),
          moment(lanes(runs, k, [](const BinRun& r) { return *r.moment; })),
          weight(lanes(runs, k, [](const BinRun& r) { return *r.weight; })) {}
    template <class Field>
    static Lanes lanes(BinRun* const* runs, int k, Field field) {
        auto lane = [&](int r) { return r < k ? field(*runs[r]) : 0.0f; };
        return Lanes{lane(0), lane(1), lane(2), lane(3)};
    }
    void take(Lanes value) {
        moment = bin * value + moment;
        weight = weight + value;
        bin = bin + 1.0f;
    }
    void put_back(BinRun* const* runs, int k, int32_t taken) const {
        for (int r = 0; r < k; ++r) {
            runs[r]->first += taken;
            *runs[r]->moment = moment[r];
            *runs[r]->weight = weight[r];
        }
    }
};

// Sums the next `count` power values of K runs side by side, each power
// narrowed to float.
template <int K>
void sum_powers(BinRun* const* runs, int32_t count) {
    LaneSums sums(runs, K);
    const double* powers[kLanes];
    for (int r = 0; r < K; ++r) powers[r] = runs[r]->powers + runs[r]->first;
    for (int32_t j = 0; j < count; ++j) {
        auto lane = [&](int r) { return r < K ? static_cast<float>(powers[r][j]) : 0.0f; };
        sums.take(Lanes{lane(0), lane(1), lane(2), lane(3)});
    }
    sums.put_back(runs, K, count);
}

// Rows of four lanes to columns: x[i][r] becomes x[r][i].
inline void transpose(Lanes (&x)[kLanes]) {
    const Lanes ab01 = __builtin_shufflevector(x[0], x[1], 0, 4, 1, 5);
    const Lanes ab23 = __builtin_shufflevector(x[0], x[1], 2, 6, 3, 7);
    const Lanes cd01 = __builtin_shufflevector(x[2], x[3], 0, 4, 1, 5);
    const Lanes cd23 = __builtin_shufflevector(x[2], x[3], 2, 6, 3, 7);
    x[0] = __builtin_shufflevector(ab01, cd01, 0, 1, 4, 5);
    x[1] = __builtin_shufflevector(ab01, cd01, 2, 3, 6, 7);
    x[2] = __builtin_shufflevector(ab23, cd23, 0, 1, 4, 5);
    x[3] = __builtin_shufflevector(ab23, cd23, 2, 3, 6, 7);
}

// The same for decibel values of k runs (k at most 4): each run's values are
// converted a chunk of bins at a time (the conversion vectorises), then taken
// four bins at a time, turned to one vector per bin with a lane per run.
void sum_decibels(BinRun* const* runs, int k, int32_t count, const BinValues& values) {
    LaneSums sums(runs, k);
    constexpr int32_t kChunk = 64;  // a multiple of four
    alignas(16) float converted[kLanes][kChunk];
    for (int r = k; r < kLanes; ++r) std::fill_n(converted[r], kChunk, 0.0f);  // lanes without a run
    for (int32_t done = 0; done < count; done += kChunk) {
        const int32_t chunk = std::min(kChunk, count - done);
        for (int r = 0; r < k; ++r)
            values.decibels(converted[r], runs[r]->powers + runs[r]->first + done, chunk, values.scale);
        for (int32_t j = 0; j < chunk; j += 4) {
            Lanes x[kLanes];
            for (int r = 0; r < kLanes; ++r) std::memcpy(&x[r], converted[r] + j, sizeof x[r]);
            transpose(x);
            for (int32_t i = 0; i < std::min(4, chunk - j); ++i) sums.take(x[i]);
        }
    }
    sums.put_back(runs, k, count);
}

template <bool Decibels>
void sum_runs(BinRun* const* runs, int count, const BinValues& values) {
    BinRun* left[kMaxOverlap];
    int n = 0;
    for (int r = 0; r < count; ++r) {
        if (runs[r]->first <= runs[r]->last) left[n++] = runs[r];
    }
    while (n > 0) {
        const int group = std::min(n, kLanes);
        int32_t bins = left[0]->last - left[0]->first + 1;
        for (int r = 1; r < group; ++r) bins = std::min(bins, left[r]->last - left[r]->first + 1);
        if constexpr (Decibels) {
            sum_decibels(left, group, bins, values);
        } else {
            switch (group) {
                case 1: sum_powers<1>(left, bins); break;
                case 2: sum_powers<2>(left, bins); break;
                case 3: sum_powers<3>(left, bins); break;
                default: sum_powers<4>(left, bins); break;
            }
        }
        int kept = 0;
        for (int r = 0; r < n; ++r) {
            if (left[r]->first <= left[r]->last) left[kept++] = left[r];
        }
        n = kept;
    }
}

// The sums of runs side by side in a scale: 1 decibels, any other power.
void sum_runs(BinRun* const* runs, int count, int32_t logamp, const BinValues& values) {
    if (logamp == 1) sum_runs<true>(runs, count, values);
    else sum_runs<false>(runs, count, values);
}

// The sums of bins [first, last] from zero, in bin order, as one run.
void sum_bins(const double* powers, int32_t first, int32_t last, int32_t logamp, const BinValues& values, float& moment,
              float& weight) {
    moment = 0.0f;
    weight = 0.0f;
    BinRun run{powers, first, last, &moment, &weight};
    BinRun* runs[] = {&run};
    sum_runs(runs, 1, logamp, values);
}

}  // namespace

Centroid::Centroid(const Settings& settings, const lyr::core::Allocator& allocator, const lyr::core::Reporter& reporter)
    : allocator_(allocator),
      reporter_(reporter),
      transform_(lyr::dsp::transform_step()),
      decibels_(lyr::dsp::decibel_power_loop()) {
    logamp_.store(settings.logamp, std::memory_order_relaxed);
    sample_rate_.store(settings.sample_rate, std::memory_order_relaxed);
    const bool overlap_ok = settings.overlap >= 1 && settings.overlap <= kMaxOverlap;
    const auto frames = static_cast<int32_t>(overlap_ok ? settings.overlap : kDefaultOverlap);
    const bool window_ok =
        settings.window_size > 0 && settings.window_size % 2 == 0 && lyr::dsp::frames_fit(settings.window_size, frames);
    if (!window_ok) reporter_(kWindowSizeMessage);
    if (!overlap_ok) reporter_(kOverlapMessage);
    size_analysis(window_ok ? static_cast<int32_t>(settings.window_size) : kDefaultWindowSize, frames);
    if (take_buffers()) return;
    // A window whose buffers cannot be had is a bad window size too.
    if (window_size_ != kDefaultWindowSize) {
        reporter_(kWindowSizeMessage);
        size_analysis(kDefaultWindowSize, frames);
        if (take_buffers()) return;
    }
    reporter_(kNoMemoryMessage);
}

Centroid::~Centroid() { release_buffers(); }

void Centroid::size_analysis(int32_t window_size, int32_t overlap) {
    window_size_ = window_size;
    overlap_ = overlap;
    half_size_ = window_size / 2;
    scale_ = lyr::dsp::analysis_scale(half_size_);
    slots_ = most_passes_at_once(window_size, overlap);
    centroid_ = 0.0f;
}

bool Centroid::take_buffers() {
    const int32_t n = window_size_;
    const auto bins = static_cast<std::size_t>(half_size_) + 1;
    lyr::dsp::BlockLayout layout;
    const std::size_t at_ring = layout.place(lyr::dsp::SampleRing::bytes(n));
    const std::size_t at_in = layout.place(sizeof(double) * static_cast<std::size_t>(n));
    const std::size_t at_out = layout.place(sizeof(fftw_complex) * bins);
    const std::size_t at_slots = layout.place(0);
    // Each slot's powers on a boundary of their own (64 bytes: 8 doubles).
    slot_stride_ = (bins + 7) / 8 * 8;
    for (int32_t s = 0; s < slots_; ++s) layout.place(sizeof(double) * slot_stride_);
    if (plan_.window_size() != n) plan_ = lyr::dsp::SharedPlan::of_size(n);
    block_ = plan_ ? allocator_.allocate(layout.block_bytes()) : nullptr;
    if (!block_) {
        plan_.reset();
        return false;
    }
    block_bytes_ = layout.block_bytes();
    std::byte* start = lyr::dsp::BlockLayout::start(block_);
    ring_.attach(lyr::dsp::BlockLayout::at<float>(start, at_ring), n);
    transform_in_ = lyr::dsp::BlockLayout::at<double>(start, at_in);
    transform_out_ = lyr::dsp::BlockLayout::at<fftw_complex>(start, at_out);
    slot_powers_ = lyr::dsp::BlockLayout::at<double>(start, at_slots);
    std::fill_n(slot_powers_, slot_stride_ * static_cast<std::size_t>(slots_),
                0.0);  // silence before the first transform

    free_count_ = 0;
    for (int32_t s = slots_ - 1; s >= 0; --s) free_slots_[free_count_++] = s;
    for (int32_t i = 0; i < overlap_; ++i) {
        const int32_t position = lyr::dsp::stagger_position(n, i, overlap_);
        position_[i] = position;
        partial_[i] = position > 1 && position <= half_size_;
        moment_sums_[i] = 0.0f;
        weight_sums_[i] = 0.0f;
        // A frame inside a pass at creation reads the cleared spectrum, bin by bin.
        slot_[i] = position <= half_size_ ? free_slots_[--free_count_] : -1;
        pass_mode_[i] = kBinByBin;
        pending_[i] = false;
    }
    held_.store(true, std::memory_order_release);
    return true;
}

void Centroid::release_buffers() {
    held_.store(false, std::memory_order_relaxed);
    allocator_.release(block_);
    block_ = nullptr;
    block_bytes_ = 0;
    plan_.reset();
}

bool Centroid::start_signal(float sample_rate) {
    sample_rate_.store(sample_rate, std::memory_order_relaxed);
    if (has_buffers()) return true;
    size_analysis(window_size_, overlap_);
    if (take_buffers()) return true;
    reporter_(kNoMemoryMessage);
    return false;
}

void Centroid::process(const float* in, float* out, int32_t n) {
    if (n <= 0) return;
    if (!has_buffers()) {
        std::fill(out, out + n, centroid_);
        return;
    }
    const int32_t window = window_size_;
    const int32_t half = half_size_;
    for (int32_t k = 0; k < n;) {
        // The samples up to and including the next completed pass or transform
        // of any frame: within them the output holds, and it changes at most
        // at the last one.
        int32_t count = n - k;
        for (int32_t i = 0; i < overlap_; ++i) {
            const int32_t p = position_[i];
            count = std::min(count, p <= half ? half - p + 1 : window - p);
        }
        const float held = centroid_;
        run_samples(in + k, count, k + count - 1);
        // Every input sample of the run has been read; the output may overwrite them.
        std::fill(out + k, out + k + count - 1, held);
        out[k + count - 1] = centroid_;
        k += count;
    }
}

void Centroid::run_samples(const float* in, int32_t n, int32_t last) {
    ring_.write(in, n);
    const int32_t half = half_size_;
    // Settings that another thread may change: one value of each for the whole run.
    const int32_t logamp = logamp_.load(std::memory_order_relaxed) == 1 ? 1 : 0;  // only 1 selects decibels
    const float sample_rate = sample_rate_.load(std::memory_order_relaxed);
    const BinValues values{scale_, decibels_};
    BinRun runs[kMaxOverlap];
    BinRun* taking[kMaxOverlap] = {};
    int count = 0;
    for (int32_t i = 0; i < overlap_; ++i) {
        const int32_t p = position_[i];
        if (p > half) continue;
        // Bin 0 is visited but left out of the sums.
        const int32_t first = std::max(p, 1);
        const int32_t to = std::min(p + n - 1, half);
        // A pass to be summed whole in this run's scale needs nothing more.
        if (first > to || pass_mode_[i] == logamp) continue;
        const double* powers = slot_powers_ + slot_stride_ * static_cast<std::size_t>(slot_[i]);
        if (pass_mode_[i] != kBinByBin) {
            // The scale changed in mid-pass: the bins visited so far in the
            // scale they were visited in, then bin by bin as they come.
            sum_bins(powers, 1, first - 1, pass_mode_[i], values, moment_sums_[i], weight_sums_[i]);
            pass_mode_[i] = kBinByBin;
            pending_[i] = false;
        }
        runs[count] = BinRun{powers, first, to, &moment_sums_[i], &weight_sums_[i]};
        taking[count] = &runs[count];
        ++count;
    }
    sum_runs(taking, count, logamp, values);
    // Passes complete in frame order (when several complete on the same
    // sample the last one sets the output), and give back their slots before
    // any transform of this sample takes one.
    for (int32_t i = 0; i < overlap_; ++i) {
        if (position_[i] <= half && position_[i] + n - 1 == half) complete_pass(i, logamp, sample_rate, last);
    }
    for (int32_t i = 0; i < overlap_; ++i) {
        position_[i] += n;
        if (position_[i] == window_size_) {
            position_[i] = 0;
            transform_frame(i, logamp);
        }
    }
}

void Centroid::complete_pass(int32_t frame, int32_t logamp, float sample_rate, int32_t last) {
    const int32_t slot = slot_[frame];
    if (pending_[frame]) take_pending_sums(pass_mode_[frame]);
    if (partial_[frame]) {
        partial_[frame] = false;
    } else {
        const float moment = moment_sums_[frame];
        const float weight = weight_sums_[frame];
        if (overflowed(moment, weight))
            centroid_ =
                pass_centroid_wide(slot_powers_ + slot_stride_ * static_cast<std::size_t>(slot), logamp, sample_rate);
        else centroid_ = pass_centroid(moment, weight, logamp, sample_rate, window_size_);
        if (pass_sink_) pass_sink_(pass_context_, last, centroid_);
    }
    moment_sums_[frame] = 0.0f;
    weight_sums_[frame] = 0.0f;
    free_slots_[free_count_++] = slot;
    slot_[frame] = -1;
}

void Centroid::transform_frame(int32_t frame, int32_t logamp) {
    const int32_t slot = free_slots_[--free_count_];
    slot_[frame] = slot;
    // A shared pair of transform arrays while one is free (it stays in the
    // cache from one analyser to the next), else this analyser's own.
    const lyr::dsp::TransformScratch scratch(window_size_, transform_in_, transform_out_);
    double* powers = slot_powers_ + slot_stride_ * static_cast<std::size_t>(slot);
    transform_(ring_, scratch.in(), plan_, scratch.out(), powers, half_size_ + 1);
    // The pass is summed whole, in the scale in force now, when it completes:
    // the frame's visits until then add nothing unless the scale changes.
    pass_mode_[frame] = logamp;
    pending_[frame] = true;
}

// The whole-pass sums of every pass in `mode` not summed yet, side by side:
// the frames that transformed since the completing one share its chains of
// additions.
void Centroid::take_pending_sums(int32_t mode) {
    const BinValues values{scale_, decibels_};
    BinRun runs[kMaxOverlap];
    BinRun* taking[kMaxOverlap] = {};
    int count = 0;
    for (int32_t i = 0; i < overlap_; ++i) {
        if (!pending_[i] || pass_mode_[i] != mode) continue;
        pending_[i] = false;
        moment_sums_[i] = 0.0f;
        weight_sums_[i] = 0.0f;
        const double* powers = slot_powers_ + slot_stride_ * static_cast<std::size_t>(slot_[i]);
        runs[count] = BinRun{powers, 1, half_size_, &moment_sums_[i], &weight_sums_[i]};
        taking[count] = &runs[count];
        ++count;
    }
    sum_runs(taking, count, mode, values);
}

// The centroid of a whole pass from its powers, with the sums in double
// precision. Called only when the single-precision sums of the pass
// overflowed (power values of a finite but huge input); the mean bin does not
// depend on the level.
float Centroid::pass_centroid_wide(const double* powers, int32_t logamp, float sample_rate) const {
    double moment = 0.0;
    double weight = 0.0;
    for (int32_t b = 1; b <= half_size_; ++b) {
        double v = powers[b];
        if (logamp == 1) {
            float db;
            decibels_(&db, &powers[b], 1, scale_);
            v = db;
        }
        moment += b * v;
        weight += v;
    }
    if (weight == 0.0) return 0.0f;
    return pass_centroid_of_mean(moment / weight, logamp, sample_rate, window_size_);
}

}  // namespace lyr::centroid
