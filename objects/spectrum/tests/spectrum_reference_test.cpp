// The analyser against its earlier implementation (tests/reference): fed the
// same blocks, with the same settings changed at the same samples and polled at
// the same moments, both must hand out the same lists, bit for bit, and keep
// the same frame state.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "spectrum_core.h"
#include "spectrum_reference_core.h"
#include "spectrum_test_support.h"
#include "transform_scratch.h"

namespace {

using lyr::spectrum::Spectrum;
namespace reference = lyr::spectrum::reference;

// Collects every list a poll hands to the sink, with its frame index, in the order the lists are
// sent; the context must point to a Received.
struct Received {
    std::vector<spectrum_test::SentList> lists;
    static void sink(void* context, int32_t frame, const float* values, int32_t count) {
        static_cast<Received*>(context)->lists.push_back({frame, std::vector<float>(values, values + count)});
    }
};

// Compares raw bytes, so 0 against -0, or two different NaNs, count as different. Empty vectors
// compare equal without calling memcmp on a data pointer that may be null.
bool same_bits(const std::vector<float>& a, const std::vector<float>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), sizeof(float) * a.size()) == 0);
}

// The two analysers side by side, every call made on both.
class Pair {
public:
    // Both analysers get the same sizes, rate and empty second argument. Each reports into its own
    // Lines, which is declared before the analysers, so it is already built when its reporter is
    // taken.
    Pair(int64_t window_size, int64_t overlap, double sample_rate)
        : now_({.window_size = window_size, .overlap = overlap, .sample_rate = sample_rate}, {}, now_lines_.reporter()),
          before_({.window_size = window_size, .overlap = overlap, .sample_rate = sample_rate}, {},
                  before_lines_.reporter()) {}

    void choose_loops(lyr::dsp::DecibelBuild build, bool baseline) {
        now_.choose_loops(build, baseline);
        before_.choose_loops(build, baseline);
    }
    void set_domain(std::optional<float> low, std::optional<float> high) {
        now_.set_domain(low, high);
        before_.set_domain(low, high);
    }
    void set_sample_rate(double hz) {
        now_.set_sample_rate(hz);
        before_.set_sample_rate(hz);
    }
    void set_logamp(int64_t v) {
        now_.set_logamp(v);
        before_.set_logamp(v);
    }
    void process(const float* samples, int32_t n) {
        now_.process({samples, static_cast<std::size_t>(n)});
        before_.process({samples, static_cast<std::size_t>(n)});
    }
    // The list settings go to both analysers before either polls. Lists are compared only up to
    // the shorter count, so a count mismatch still shows which lists differ. The reference's count
    // is returned.
    int64_t poll(int32_t logfreq, int32_t smooth, int32_t resize) {
        now_.set_logfreq(logfreq);
        now_.set_smooth(smooth);
        now_.set_resize(resize);
        before_.set_logfreq(logfreq);
        before_.set_smooth(smooth);
        before_.set_resize(resize);
        Received a, b;
        now_.poll(&Received::sink, &a);
        before_.poll(&Received::sink, &b);
        EXPECT_EQ(a.lists.size(), b.lists.size());
        for (std::size_t k = 0; k < std::min(a.lists.size(), b.lists.size()); ++k) {
            EXPECT_EQ(a.lists[k].frame, b.lists[k].frame) << "list " << k;
            EXPECT_TRUE(same_bits(a.lists[k].values, b.lists[k].values))
                << "list " << k << " of frame " << b.lists[k].frame;
        }
        return static_cast<int64_t>(b.lists.size());
    }

    // Everything both show from outside, and every frame's state.
    void expect_same_state() const {
        // Frame state is compared only when both hold their analysis. Without it, only the outward
        // values and the posted lines are checked.
        ASSERT_EQ(now_.holds_analysis(), before_.holds_analysis());
        EXPECT_EQ(now_lines_.lines, before_lines_.lines);
        EXPECT_EQ(now_.window_size(), before_.window_size());
        EXPECT_EQ(now_.overlap(), before_.overlap());
        EXPECT_EQ(now_.sample_rate(), before_.sample_rate());
        EXPECT_EQ(now_.bins().low, before_.bins().low);
        EXPECT_EQ(now_.bins().high, before_.bins().high);
        EXPECT_EQ(now_.domain_low(), before_.domain_low());
        EXPECT_EQ(now_.domain_high(), before_.domain_high());
        EXPECT_EQ(now_.samples_to_list(), before_.samples_to_list());
        if (!now_.holds_analysis()) return;
        for (int32_t i = 0; i < before_.overlap(); ++i) {
            ASSERT_EQ(now_.position(i), before_.position(i)) << "frame " << i;
            ASSERT_EQ(now_.transforms(i), before_.transforms(i)) << "frame " << i;
            // The working lists must match in length and byte for byte.
            const std::span<const float> a = now_.working_list(i), b = before_.working_list(i);
            ASSERT_TRUE(a.size() == b.size() && std::memcmp(a.data(), b.data(), sizeof(float) * b.size()) == 0)
                << "working list of frame " << i;
        }
    }

    const Spectrum& now() const { return now_; }

private:
    spectrum_test::Lines now_lines_, before_lines_;
    Spectrum now_;
    reference::Spectrum before_;
};

// ---------------------------------------------------------------- tables

using lyr::spectrum::test::Sweep;

// The common sweeps are joined by three extremes: 64 samples shared by 300 frames, 4096 frames of
// 1024 samples with a 1000–3000 Hz domain, and a 16384-sample window fed blocks of 4096 and of 1.
TEST(SpectrumReference, TablesGiveTheBitsOfTheEarlierAnalyser) {
    std::vector<Sweep> tables = lyr::spectrum::test::common_sweeps();
    tables.insert(tables.end(), {
                                    {64, 300, {64, 1, 4096}, std::nullopt, std::nullopt},  // more frames than samples
                                    {1024, 4096, {64}, 1000.0f, 3000.0f},                  // the most frames
                                    {16384, 8, {4096, 1}, std::nullopt, std::nullopt},
                                });
    uint32_t seed = 1;
    for (const Sweep& t : tables) {
        for (lyr::dsp::DecibelBuild build : lyr::dsp::decibel_builds()) {
            for (int32_t logamp : {0, 1}) {
                // baseline is true for every build except the best one.
                const bool baseline = build != lyr::dsp::best_decibel_build();
                SCOPED_TRACE(testing::Message() << "N " << t.window_size << " overlap " << t.overlap << " logamp "
                                                << logamp << " decibels " << lyr::dsp::decibel_build_name(build));
                Pair p(t.window_size, t.overlap, 44100);
                p.choose_loops(build, baseline);
                // Sweeps with neither edge keep the default domain.
                if (t.low || t.high) p.set_domain(t.low, t.high);
                p.set_logamp(logamp);
                // The signal is five windows plus 300 samples, for example 5420 for a 1024-sample
                // window. The seed rises with each combination, so every combination gets its own
                // signal.
                const int64_t total = int64_t{t.window_size} * 5 + 300;
                const std::vector<float> x = spectrum_test::test_signal(static_cast<std::size_t>(total), seed++);
                int64_t lists = 0;
                int64_t at = 0;
                // Block sizes cycle through the sweep's list, and the last block is cut to what is
                // left.
                for (std::size_t k = 0; at < total; ++k) {
                    const auto n =
                        static_cast<int32_t>(std::min<int64_t>(t.vector_sizes[k % t.vector_sizes.size()], total - at));
                    // Half-way through, a new domain and the other amplitude scale.
                    if (at < total / 2 && at + n >= total / 2) {
                        // The change comes just before the block that reaches total / 2, which is
                        // 2710 for a 1024-sample window, so it happens once in each run.
                        p.set_domain(0.0f, 11025.0f);
                        p.set_logamp(1 - logamp);
                    }
                    p.process(x.data() + at, n);
                    at += n;
                    // A poll follows every block: logfreq alternates, smooth cycles from 1 to 4
                    // and resize stays 0.
                    lists += p.poll(static_cast<int32_t>(k % 2), 1 + static_cast<int32_t>(k % 4), 0);
                    p.expect_same_state();
                    // Returning at the first failure keeps one mismatch from being reported again
                    // for every later block.
                    if (HasFailure()) return;
                }
                EXPECT_GE(lists, t.overlap);
            }
        }
    }
}

// ---------------------------------------------------------------- randomised

// Window sizes, overlaps (1 to 8 and large), vector sizes 1 to 4096, the
// domain, "logamp" and the sample rate changed before random blocks, and polls
// with random list settings after random blocks.
TEST(SpectrumReference, RandomisedRunsGiveTheBitsOfTheEarlierAnalyser) {
    // The fixed seed makes every run repeat the same draws.
    std::mt19937 rng(20261213);
    auto uniform = [&](int64_t lo, int64_t hi) { return std::uniform_int_distribution<int64_t>(lo, hi)(rng); };
    auto chance = [&](double p) { return std::bernoulli_distribution(p)(rng); };
    const std::span<const lyr::dsp::DecibelBuild> builds = lyr::dsp::decibel_builds();
    int64_t lists = 0;
    for (int run = 0; run < 80; ++run) {
        // The window is either a power of two from 2 to 16384 or any even size up to 16384.
        int64_t window = chance(0.5) ? int64_t{1} << uniform(1, 14) : 2 * uniform(1, 8192);
        int64_t overlap = chance(0.8) ? uniform(1, 8) : uniform(9, 4096);
        // Mostly valid sizes; now and then one the analyser refuses.
        if (chance(0.05)) window = uniform(-3, 20000);
        if (chance(0.05)) overlap = uniform(-2, 0);
        // Nine times in ten the rate is 44100. Otherwise it is an integer up to 192000 plus 0.5,
        // so it is never whole.
        const double rate = chance(0.9) ? 44100.0 : static_cast<double>(uniform(0, 192000)) + 0.5;
        SCOPED_TRACE(testing::Message() << "run " << run << ": window " << window << " overlap " << overlap << " rate "
                                        << rate);
        // Every other run with the shared transform arrays all taken: the
        // analyser transforms in its own.
        alignas(64) static double in[16];
        alignas(64) static fftw_complex out[9];
        std::vector<std::unique_ptr<lyr::dsp::TransformScratch>> taken;
        // On odd runs, kPairs scratch objects of size 16 take the static arrays, with 9 = 16 / 2 +
        // 1 complex outputs. They hold the arrays while the Pair lives and are released when taken
        // goes out of scope at the end of the run.
        for (int32_t k = 0; run % 2 == 1 && k < lyr::dsp::TransformScratch::kPairs; ++k)
            taken.push_back(std::make_unique<lyr::dsp::TransformScratch>(16, in, out));
        Pair p(window, overlap, rate);
        const lyr::dsp::DecibelBuild build = builds[static_cast<std::size_t>(uniform(0, int64_t(builds.size()) - 1))];
        p.choose_loops(build, chance(0.5));
        p.expect_same_state();
        if (HasFailure()) return;
        // The sizes are read back from the analyser after it has replaced any refused value, and
        // they set the signal length.
        const int64_t n_window = p.now().window_size();
        const int64_t n_overlap = p.now().overlap();
        // A few windows, less where frames are many.
        const int64_t total = std::max<int64_t>(n_window * 3, std::min<int64_t>(n_window * 6, 3000000 / n_overlap)) +
                              uniform(0, n_window);
        const std::vector<float> x = spectrum_test::test_signal(static_cast<std::size_t>(total), 1000u + run);
        const int64_t longest = chance(0.5) ? 64 : 4096;
        const float nyquist = static_cast<float>(p.now().sample_rate() / 2);
        for (int64_t at = 0; at < total;) {
            if (chance(0.1)) {
                // One edge in ten is left unset. The others reach 100 Hz beyond both ends of the
                // range, so the limits get exercised.
                auto edge = [&]() -> std::optional<float> {
                    if (chance(0.1)) return std::nullopt;
                    return static_cast<float>(uniform(-100, static_cast<int64_t>(nyquist) + 100));
                };
                std::optional<float> low = edge(), high = edge();
                // An inverted pair is swapped four times in five, so some inverted domains still
                // reach the analysers.
                if (low && high && *low > *high && chance(0.8)) std::swap(low, high);
                p.set_domain(low, high);
            }
            // One logamp setting in ten may fall outside 0 to 1.
            if (chance(0.1)) p.set_logamp(chance(0.9) ? uniform(0, 1) : uniform(-3, 3));
            if (chance(0.01)) p.set_sample_rate(chance(0.5) ? 48000.0 : 44100.0);
            const auto n = static_cast<int32_t>(std::min(uniform(1, longest), total - at));
            p.process(x.data() + at, n);
            at += n;
            // The smooth values drawn here include 0.
            if (chance(0.3))
                lists += p.poll(static_cast<int32_t>(uniform(0, 1)), static_cast<int32_t>(uniform(0, 8)),
                                static_cast<int32_t>(uniform(0, 1)));
            p.expect_same_state();
            if (HasFailure()) return;
        }
        // A last poll with plain settings ends each run, and its lists count toward the total.
        lists += p.poll(0, 1, 0);
    }
    EXPECT_GT(lists, 1000);
}

}  // namespace
