#include "centroid_reference.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace lyr::centroid::reference {

namespace {

using lyr::dsp::reference::analysis_scale;
using lyr::dsp::reference::fft_frame_close;
using lyr::dsp::reference::fft_frame_feed;
using lyr::dsp::reference::fft_frame_open;
using lyr::dsp::reference::frames_fit;
using lyr::dsp::reference::kWidenChunk;
using lyr::dsp::reference::stagger_position;
using lyr::dsp::reference::widen;

void set_size(Centroid& c, int32_t window_size, int32_t overlap) {
    c.window_size = window_size;
    c.overlap = overlap;
    c.half_size = window_size / 2;
    c.scale = analysis_scale(c.half_size);
    c.centroid = 0.0f;
}

// Takes the sums, the frame array and every frame, or nothing at all.
bool open_frames(Centroid& c) {
    const auto count = static_cast<std::size_t>(c.overlap);
    c.weight_sums = static_cast<float*>(c.allocator.allocate(count * sizeof(float)));
    c.moment_sums = static_cast<float*>(c.allocator.allocate(count * sizeof(float)));
    c.frames = static_cast<Frame*>(c.allocator.allocate(count * sizeof(Frame)));
    // Zeroed frames first, so that release() can close any of them.
    if (c.frames) std::uninitialized_value_construct_n(c.frames, count);
    if (!c.weight_sums || !c.moment_sums || !c.frames) {
        release(c);
        return false;
    }
    std::fill_n(c.weight_sums, count, 0.0f);
    std::fill_n(c.moment_sums, count, 0.0f);
    for (int32_t i = 0; i < c.overlap; ++i) {
        const int32_t position = stagger_position(c.window_size, i, c.overlap);
        c.partial_pass[i] = position > 1 && position <= c.half_size;
        if (!fft_frame_open(c.frames[i], c.window_size, position, c.allocator)) {
            release(c);
            return false;
        }
    }
    return true;
}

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

// The centroid of a whole pass from the frame's spectrum, with the sums in
// double precision. Called only when the single-precision sums of the pass
// overflowed (power values of a finite but huge input): the pass's bins are
// all still in the spectrum, and the mean bin does not depend on the level.
float pass_centroid_wide(const Centroid& c, const fftw_complex* spectrum, int32_t logamp, float sample_rate) {
    double moment = 0.0;
    double weight = 0.0;
    for (int32_t b = 1; b <= c.half_size; ++b) {
        double v = spectrum[b][0] * spectrum[b][0] + spectrum[b][1] * spectrum[b][1];
        if (logamp == 1) {
            float db;
            c.decibels(&db, &spectrum[b], 1, c.scale);
            v = db;
        }
        moment += b * v;
        weight += v;
    }
    if (weight == 0.0) return 0.0f;
    return pass_centroid_of_mean(moment / weight, logamp, sample_rate, c.window_size);
}

bool overflowed(float moment, float weight) { return !std::isfinite(moment) || !std::isfinite(weight); }

// The bins one frame takes during a run of samples: [first, last] of its
// spectrum as it stands at the end of the run, summed into its pass.
struct BinRun {
    const fftw_complex* spectrum;
    int32_t first;
    int32_t last;
    float moment;
    float weight;
};

// How bins become values: decibels through the analyser's loop, or powers.
struct BinValues {
    double scale;
    lyr::dsp::DecibelLoop decibels;
};

// Four floats or two doubles as one vector (GCC and Clang vector
// extensions): lane-wise products and sums, each rounded as its scalar would be.
using Lanes = float __attribute__((vector_size(16)));
using DoublePair = double __attribute__((vector_size(16)));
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
          moment(lanes(runs, k, [](const BinRun& r) { return r.moment; })),
          weight(lanes(runs, k, [](const BinRun& r) { return r.weight; })) {}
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
            runs[r]->moment = moment[r];
            runs[r]->weight = weight[r];
        }
    }
};

// re^2 + im^2 of a bin of each of two runs, in double.
inline DoublePair two_powers(DoublePair a, DoublePair b) {
    const DoublePair sa = a * a;  // re^2, im^2
    const DoublePair sb = b * b;
    return __builtin_shufflevector(sa, sb, 0, 2) + __builtin_shufflevector(sa, sb, 1, 3);
}

// Sums the next `count` power values of K runs side by side.
template <int K>
void sum_powers(BinRun* const* runs, int32_t count) {
    LaneSums sums(runs, K);
    const fftw_complex* spectrum[K];
    for (int r = 0; r < K; ++r) spectrum[r] = runs[r]->spectrum + runs[r]->first;
    for (int32_t j = 0; j < count; ++j) {
        DoublePair bin[kLanes] = {};
        for (int r = 0; r < K; ++r) std::memcpy(&bin[r], spectrum[r][j], sizeof bin[r]);
        const DoublePair ab = two_powers(bin[0], bin[1]);
        const DoublePair cd = K > 2 ? two_powers(bin[2], bin[3]) : DoublePair{};
        // Narrowed to float, each power alone.
        sums.take(__builtin_convertvector(__builtin_shufflevector(ab, cd, 0, 1, 2, 3), Lanes));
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
            values.decibels(converted[r], runs[r]->spectrum + runs[r]->first + done, chunk, values.scale);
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

// Runs `n` samples through every frame, where no pass completes before the
// last of them. Within such a run a frame takes bins from one spectrum only:
// either it is inside its pass and takes bins from where it stands, or it is
// past half_size and its bins, if any, follow its next transform. `last` is
// the offset of the run's last sample in the process() block.
void run_frames(Centroid& c, const double* in, int32_t n, int32_t last) {
    const int32_t half = c.half_size;
    // Settings that another thread may change: one value of each for the whole run.
    const int32_t logamp = c.logamp.load(std::memory_order_relaxed) == 1 ? 1 : 0;  // only 1 selects decibels
    const float sample_rate = c.sample_rate.load(std::memory_order_relaxed);
    const BinValues values{c.scale, c.decibels};
    BinRun runs[kMaxOverlap];
    BinRun* taking[kMaxOverlap];
    bool completes[kMaxOverlap];
    // A pass whose sums overflowed, worked out again while its spectrum was at hand.
    float wide[kMaxOverlap];
    bool has_wide[kMaxOverlap];
    int count = 0;
    for (int32_t i = 0; i < c.overlap; ++i) {
        Frame& f = c.frames[i];
        BinRun& run = runs[i];
        run = BinRun{f.spectrum, 1, 0, c.moment_sums[i], c.weight_sums[i]};
        completes[i] = false;
        has_wide[i] = false;
        fft_frame_feed(
            f, c.window_size, in, n,
            [&](int32_t from, int32_t to, int32_t) {
                if (from > half) return;
                run.first = std::max(from, 1);  // bin 0 is taken but left out of the sums
                run.last = std::min(to - 1, half);
                completes[i] = half < to;
                // A 2-sample window transforms right after its last bin: take them now.
                if (to == c.window_size) {
                    BinRun* now = &run;
                    if (logamp == 1) sum_runs<true>(&now, 1, values);
                    else sum_runs<false>(&now, 1, values);
                    // The transform comes next and replaces the spectrum of this pass.
                    if (completes[i] && overflowed(run.moment, run.weight)) {
                        wide[i] = pass_centroid_wide(c, f.spectrum, logamp, sample_rate);
                        has_wide[i] = true;
                    }
                }
            },
            [](int32_t) {});
        if (run.first <= run.last) taking[count++] = &run;
    }
    if (logamp == 1) sum_runs<true>(taking, count, values);
    else sum_runs<false>(taking, count, values);
    // Frames in index order: when several complete on the same sample the
    // last one sets the output.
    for (int32_t i = 0; i < c.overlap; ++i) {
        float moment = runs[i].moment;
        float weight = runs[i].weight;
        if (completes[i]) {
            if (c.partial_pass[i]) {
                c.partial_pass[i] = false;
            } else {
                if (has_wide[i]) c.centroid = wide[i];
                else if (overflowed(moment, weight))
                    c.centroid = pass_centroid_wide(c, c.frames[i].spectrum, logamp, sample_rate);
                else c.centroid = pass_centroid(moment, weight, logamp, sample_rate, c.window_size);
                if (c.pass_sink) c.pass_sink(c.pass_context, last, c.centroid);
            }
            moment = 0.0f;
            weight = 0.0f;
        }
        c.moment_sums[i] = moment;
        c.weight_sums[i] = weight;
    }
}

}  // namespace

void setup(Centroid& c, int64_t window_size, int64_t overlap, const lyr::core::Allocator& allocator,
           const lyr::core::Reporter& reporter) {
    release(c);
    c.allocator = allocator;
    c.reporter = reporter;
    c.decibels = lyr::dsp::decibel_loop();
    const bool overlap_ok = overlap >= 1 && overlap <= kMaxOverlap;
    const auto frames = static_cast<int32_t>(overlap_ok ? overlap : kDefaultOverlap);
    const bool window_ok = window_size > 0 && window_size % 2 == 0 && frames_fit(window_size, frames);
    if (!window_ok) c.reporter(kWindowSizeMessage);
    if (!overlap_ok) c.reporter(kOverlapMessage);
    set_size(c, window_ok ? static_cast<int32_t>(window_size) : kDefaultWindowSize, frames);
    if (open_frames(c)) return;
    // A window whose buffers cannot be had is a bad window size too.
    if (c.window_size != kDefaultWindowSize) {
        c.reporter(kWindowSizeMessage);
        set_size(c, kDefaultWindowSize, frames);
    }
    take_frames(c);
}

bool take_frames(Centroid& c) {
    if (c.frames) return true;
    if (c.window_size < 2 || c.overlap < 1) return false;
    set_size(c, c.window_size, c.overlap);
    if (open_frames(c)) return true;
    c.reporter(kNoMemoryMessage);
    return false;
}

void release(Centroid& c) {
    if (c.frames) {
        for (int32_t i = 0; i < c.overlap; ++i) fft_frame_close(c.frames[i], c.allocator);
    }
    c.allocator.release(c.frames);
    c.allocator.release(c.weight_sums);
    c.allocator.release(c.moment_sums);
    c.frames = nullptr;
    c.weight_sums = nullptr;
    c.moment_sums = nullptr;
}

void process(Centroid& c, const float* in, float* out, int32_t n) {
    if (n <= 0) return;
    if (!c.frames) {
        std::fill(out, out + n, c.centroid);
        return;
    }
    const int32_t window = c.window_size;
    const int32_t half = c.half_size;
    for (int32_t k = 0; k < n;) {
        // The samples up to and including the next completed pass of any frame:
        // within them the output holds, and it changes at most at the last one.
        int32_t count = n - k;
        for (int32_t i = 0; i < c.overlap; ++i) {
            const int32_t p = c.frames[i].position;
            count = std::min(count, (p <= half ? half - p : window - p + half) + 1);
        }
        // Every frame takes the same samples: widened once.
        count = std::min(count, kWidenChunk);
        double widened[kWidenChunk];
        widen(widened, in + k, count);
        const float held = c.centroid;
        run_frames(c, widened, count, k + count - 1);
        // Every input sample of the run has been read; the output may overwrite them.
        std::fill(out + k, out + k + count - 1, held);
        out[k + count - 1] = c.centroid;
        k += count;
    }
}

}  // namespace lyr::centroid::reference
