/*
 * Tests the spectrum analyser core against fixed numbers and against a per-sample reference: the
 * creation arguments and their console lines, the conversion from domain edges to bins, frame
 * staggering, bit-exact block-wise processing for every loop build, the timing of lists and their
 * hand-over through the poll, the poll's warp, smoothing and resize steps, recovery from
 * NaN-filled memory and non-finite input, and failed allocations. Each test builds an Analyser,
 * which joins a Spectrum to a collector of console lines. It feeds samples through
 * spectrum_test::process with a logamp value and gathers the lists with spectrum_test::poll into a
 * Sent. The poll's optional third argument is used here as logfreq, smoothing span and resize, in
 * that order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <optional>
#include <random>

#include "spectrum_core.h"
#include "spectrum_reference.h"
#include "spectrum_test_support.h"

using namespace lyr::spectrum;
using spectrum_test::Lines;
using spectrum_test::process;
using spectrum_test::Reference;
using spectrum_test::Sent;

namespace {

// The lines are compared verbatim, spacing included: the window and overlap lines come from
// creation, the low and high lines from set_domain.
constexpr const char* kWindowLine = "lyr.spectrum~ :Error in FFT window size, set to 1024 samples";
constexpr const char* kOverlapLine = "lyr.spectrum~ :Error in overlapping, set to 2";
constexpr const char* kLowLine = "lyr.spectrum~ : error in low size domain (minimum is 0)";
constexpr const char* kHighLine = "lyr.spectrum~ : error in high size domain (maximum is half of sampling-rate)";

// lines is declared before s, so its reporter exists when the constructor posts its argument
// lines; opened records holds_analysis() right after creation. The default 44100 Hz gives a full
// domain of 0 to 22050 Hz.
struct Analyser {
    Lines lines;
    Spectrum s;
    bool opened = false;
    Analyser(int32_t window_size, int32_t overlap, int32_t sample_rate = 44100,
             lyr::core::Allocator alloc = lyr::core::Allocator{})
        : s({.window_size = window_size, .overlap = overlap, .sample_rate = static_cast<double>(sample_rate)}, alloc,
            lines.reporter()),
          opened(s.holds_analysis()) {}
};

// ---------------------------------------------------------------- creation

struct CreationCase {
    // The arguments passed, the window size and overlap the analyser must settle on, and which
    // console lines it must post, the window line before the overlap line.
    int32_t window_size, overlap;
    int32_t want_window, want_overlap;
    bool window_line, overlap_line;
};

TEST(SpectrumCore, CreationArgumentsAreCheckedAndReported) {
    // Accepted windows are even sizes from 2 to 16384, whether powers of two or not; odd,
    // negative, missing or larger ones fall back to 1024. An overlap below 1 or past the frame
    // memory bound falls back to 2, whatever the window.
    const CreationCase cases[] = {
        {0, 0, 1024, 2, true, true},              // both missing
        {1000, 2, 1000, 2, false, false},         // even, not a power of two
        {1023, 2, 1024, 2, true, false},          // odd
        {16386, 2, 1024, 2, true, false},         // too large
        {-4, 2, 1024, 2, true, false},            // negative
        {16384, 1, 16384, 1, false, false},       // largest
        {2, 1, 2, 1, false, false},               // smallest
        {1024, -1, 1024, 2, false, true},         // overlap below 1
        {1024, 100000000, 1024, 2, false, true},  // overlap beyond the memory bound
        {16384, 257, 16384, 2, false, true},      // 16384 x 257 samples of frames: beyond the bound
        {4, 6, 4, 6, false, false},               // more frames than samples in the window
    };
    for (const CreationCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window_size << " " << c.overlap);
        Analyser a(c.window_size, c.overlap);
        ASSERT_TRUE(a.opened);
        EXPECT_EQ(a.s.window_size(), c.want_window);
        EXPECT_EQ(a.s.half_size(), c.want_window / 2);
        EXPECT_EQ(a.s.overlap(), c.want_overlap);
        std::vector<std::string> want;
        if (c.window_line) want.push_back(kWindowLine);
        if (c.overlap_line) want.push_back(kOverlapLine);
        // Exactly the expected lines and no others, so a valid argument must post nothing.
        EXPECT_EQ(a.lines.lines, want);
    }
}

// The bound concerns both the frame count and the total samples: 16384 × 256 samples fit and 16384
// × 257 do not; 4096 frames of 1024 fit, while 4097 frames fail even at 2 samples; zero frames and
// a window of 2^40 samples fail.
TEST(SpectrumCore, MemoryBoundOfTheFrames) {
    EXPECT_TRUE(lyr::dsp::frames_fit(16384, 256));
    EXPECT_FALSE(lyr::dsp::frames_fit(16384, 257));
    EXPECT_TRUE(lyr::dsp::frames_fit(1024, 4096));
    EXPECT_FALSE(lyr::dsp::frames_fit(2, 4097));
    EXPECT_FALSE(lyr::dsp::frames_fit(1024, 0));
    EXPECT_FALSE(lyr::dsp::frames_fit(int64_t{1} << 40, 1));
}

// Frame i starts at trunc(i × window / overlap): 2048 / 3 gives 0, 682.7 and 1365.3, so 0, 682 and
// 1365; 4 / 6 gives 0, 0.67, 1.33, 2, 2.67 and 3.33, truncated to 0, 0, 1, 2, 2 and 3.
TEST(SpectrumCore, FramesAreStaggered) {
    Analyser a(2048, 3);
    EXPECT_EQ(a.s.position(0), 0);
    EXPECT_EQ(a.s.position(1), 682);
    EXPECT_EQ(a.s.position(2), 1365);
    Analyser b(4, 6);  // two frames per start where frames outnumber samples
    const int32_t want[] = {0, 0, 1, 2, 2, 3};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(b.s.position(i), want[i]);
}

TEST(SpectrumCore, DerivedValuesAt44100) {
    Analyser a(1024, 2);
    EXPECT_EQ(a.s.half_size(), 512);
    // scale is pi / half_size, here pi / 512, and the second check demands the exact float of that
    // quotient.
    EXPECT_FLOAT_EQ(a.s.scale(), 0.0061359233f);
    EXPECT_EQ(a.s.scale(), static_cast<float>(std::numbers::pi / 512));
    EXPECT_EQ(a.s.domain_low(), 0.0f);
    EXPECT_EQ(a.s.domain_high(), 22050.0f);
    const Bins b = a.s.bins();
    EXPECT_EQ(b.low, 0);
    EXPECT_EQ(b.high, 512);
    EXPECT_EQ(b.count(), 512);
}

// ---------------------------------------------------------------- domain

struct DomainCase {
    std::optional<float> low, high;
    int32_t want_low_bin, want_high_bin;
    float want_low, want_high;
    std::vector<std::string> lines;
};

TEST(SpectrumCore, DomainIsCheckedAndConvertedToBins) {
    const float nan = std::nanf("");
    const std::string high_set = "lyr.spectrum~ : high size domain set to 22050.000000";
    // Bins are trunc(edge × window / rate): at 1024 and 44100 Hz, 100 Hz gives 2.32 → 2, 5000 Hz
    // gives 116.1 → 116 and 300 Hz gives 6.97 → 6, while 1000 and 1010 Hz both give 23, so the
    // last case has no bins. A low edge below 0 or at 22050 resets to 0 with the low line. A high
    // edge below the low one or past 22050 resets to 22050 with the high line and a line naming
    // the new value; NaN fails both checks.
    const DomainCase cases[] = {
        {100.0f, 5000.0f, 2, 116, 100.0f, 5000.0f, {}},
        {-5.0f, 1000.0f, 0, 23, 0.0f, 1000.0f, {kLowLine}},
        {300.0f, 200.0f, 6, 512, 300.0f, 22050.0f, {kHighLine, high_set}},
        {22049.0f, 22050.0f, 511, 512, 22049.0f, 22050.0f, {}},
        {22050.0f, 22050.0f, 0, 512, 0.0f, 22050.0f, {kLowLine}},
        {0.0f, 30000.0f, 0, 512, 0.0f, 22050.0f, {kHighLine, high_set}},
        // A missing edge (a symbol in the message) keeps its value; both checks still run.
        {std::nullopt, 5000.0f, 0, 116, 0.0f, 5000.0f, {}},
        {nan, nan, 0, 512, 0.0f, 22050.0f, {kLowLine, kHighLine, high_set}},
        {1000.0f, 1010.0f, 23, 23, 1000.0f, 1010.0f, {}},  // narrower than a bin
    };
    for (const DomainCase& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.low ? *c.low : -1.0f) << " " << (c.high ? *c.high : -1.0f));
        Analyser a(1024, 2);
        a.s.set_domain(c.low, c.high);
        const Bins b = a.s.bins();
        EXPECT_EQ(b.low, c.want_low_bin);
        EXPECT_EQ(b.high, c.want_high_bin);
        // count() stays at zero rather than going negative when high is not above low.
        EXPECT_EQ(b.count(), std::max(0, c.want_high_bin - c.want_low_bin));
        EXPECT_EQ(a.s.domain_low(), c.want_low);
        EXPECT_EQ(a.s.domain_high(), c.want_high);
        EXPECT_EQ(a.lines.lines, c.lines);
    }
}

// The kept low edge of 100 Hz still gives bin 2, and 8000 Hz gives trunc(185.8) = 185.
TEST(SpectrumCore, SymbolLowEdgeKeepsThePreviousValue) {
    Analyser a(1024, 2);
    a.s.set_domain(100.0f, 5000.0f);
    a.s.set_domain(std::nullopt, 8000.0f);
    EXPECT_EQ(a.s.domain_low(), 100.0f);
    EXPECT_EQ(a.s.bins().low, 2);
    EXPECT_EQ(a.s.bins().high, 185);
}

// 48000.7 Hz truncates to 48000, and the high bin stays 512 until set_domain recomputes it. 22050
// Hz lies under the new 24000 Hz limit, so the edge is kept rather than reset.
TEST(SpectrumCore, NewSampleRateLeavesTheBinsUntilTheDomainIsSet) {
    Analyser a(1024, 2);
    a.s.set_sample_rate(48000.7);
    EXPECT_EQ(a.s.sample_rate(), 48000);
    EXPECT_EQ(a.s.bins().high, 512);
    a.s.set_domain(0.0f, 22050.0f);
    EXPECT_EQ(a.s.bins().high, 470);  // trunc(22050 / 48000 * 1024)
}

// ---------------------------------------------------------------- block-wise = per sample

using lyr::spectrum::test::Sweep;

// Runs the core and the per-sample reference side by side and compares every
// bit after every block: positions, transform counts, lists, and the lists
// polled after the block against the reference's last completion.
int64_t expect_same_bits(const Sweep& w, int32_t logamp, uint32_t seed, bool baseline, lyr::dsp::DecibelBuild build) {
    // The function returns how many lists were matched against reference completions. It returns
    // early on the first failure, so one broken configuration reports only once.
    int64_t lists = 0;
    Analyser a(w.window_size, w.overlap);
    EXPECT_TRUE(a.opened);
    if (!a.opened) return 0;
    a.s.choose_loops(build, baseline);
    if (w.low || w.high) a.s.set_domain(w.low, w.high);
    Bins b = a.s.bins();
    // The reference takes the bins the core computed, so it follows the core's conversion from
    // edges to bins instead of checking it.
    Reference ref(w.window_size, w.overlap, b.low, b.high);
    ref.decibels = lyr::dsp::decibel_loop(build);

    // Five windows plus 300 samples is enough for every frame to pass its second transform and
    // complete at least twice, which the caller checks.
    const int64_t total = int64_t{w.window_size} * 5 + 300;
    const std::vector<float> x = spectrum_test::test_signal(static_cast<std::size_t>(total), seed);
    std::vector<int64_t> seen(w.overlap, 0);
    int64_t t = 0;
    for (std::size_t k = 0; t < total; ++k) {
        // Block sizes cycle through the sweep's vector sizes, and the last block is cut to what is
        // left of the signal.
        const int32_t n = static_cast<int32_t>(std::min<int64_t>(w.vector_sizes[k % w.vector_sizes.size()], total - t));
        // Half-way through, a new domain and the other amplitude scale.
        const bool second_half = t >= total / 2;
        // Only windows of at least 64 samples get the narrower domain; the reference takes the
        // same new bins right away, so both switch at the same block boundary.
        if (second_half && t - n < total / 2 && w.window_size >= 64) {
            a.s.set_domain(0.0f, 11025.0f);
            b = a.s.bins();
            ref.set_bins(b.low, b.high);
        }
        // The second half runs with the other amplitude scale, so each run checks both the decibel
        // and the linear loops, and the switch between them inside one analyser.
        const int32_t amp = second_half ? 1 - logamp : logamp;
        process(a.s, x.data() + t, n, amp);
        ref.process(x.data() + t, n, amp);
        t += n;

        Sent sent;
        // The lists sent since the previous block, in the order the poll hands them to the sink.
        spectrum_test::poll(a.s, sent);
        std::size_t next = 0;
        for (int32_t i = 0; i < w.overlap; ++i) {
            const spectrum_test::ReferenceFrame& r = ref.frames()[i];
            EXPECT_EQ(a.s.position(i), r.position);
            EXPECT_EQ(a.s.transforms(i), r.transforms);
            // memcmp demands identical bits, so NaNs and signed zeros must match too, which
            // EXPECT_EQ on floats would not require.
            EXPECT_EQ(0,
                      std::memcmp(a.s.working_list(i).data(), r.magnitudes.data(), sizeof(float) * r.magnitudes.size()))
                << "frame " << i << " after " << t << " samples";
            if (testing::Test::HasFailure()) return lists;
            // A changed completion count means the reference completed this frame's list during
            // the block. The core must then have sent exactly one list for it, holding the
            // reference's latest completion, even when the frame completed more than once in that
            // block.
            if (r.completions != seen[i]) {
                seen[i] = r.completions;
                EXPECT_LT(next, sent.lists.size());
                if (next >= sent.lists.size()) return lists;
                EXPECT_EQ(sent.lists[next].frame, i);
                EXPECT_EQ(sent.lists[next].values.size(), r.completed.size());
                if (sent.lists[next].values.size() != r.completed.size()) return lists;
                EXPECT_TRUE(r.completed.empty() || std::memcmp(sent.lists[next].values.data(), r.completed.data(),
                                                               sizeof(float) * r.completed.size()) == 0)
                    << "list of frame " << i << " after " << t << " samples";
                ++next;
                ++lists;
            }
        }
        // No list may be sent for a frame the reference did not complete in this block.
        EXPECT_EQ(next, sent.lists.size());
        if (testing::Test::HasFailure()) return lists;
    }
    return lists;
}

TEST(SpectrumCore, BlockwiseProcessingGivesTheBitsOfThePerSampleScheme) {
    const std::vector<Sweep> sweeps = lyr::spectrum::test::common_sweeps();
    uint32_t seed = 1;
    for (const Sweep& w : sweeps) {
        for (int32_t logamp : {0, 1}) {
            // The loop builds this processor gets, then the baseline linear
            // loop with every other decibel build.
            for (lyr::dsp::DecibelBuild build : lyr::dsp::decibel_builds()) {
                const bool baseline = build != lyr::dsp::best_decibel_build();
                SCOPED_TRACE(testing::Message()
                             << "N " << w.window_size << " overlap " << w.overlap << " logamp " << logamp
                             << (baseline ? " baseline" : "") << " decibels " << lyr::dsp::decibel_build_name(build));
                // Every frame completes its list at least twice in the run.
                EXPECT_GE(expect_same_bits(w, logamp, seed, baseline, build), 2 * w.overlap);
                // Stops at the first failing configuration instead of repeating failures for the
                // rest.
                if (HasFailure()) return;
            }
            // The seed advances only per sweep and scale, so every loop build of one configuration
            // runs on the same signal.
            ++seed;
        }
    }
}

// ---------------------------------------------------------------- values

TEST(SpectrumCore, SilenceReadsFloorOrZero) {
    // 4096 samples at 1024 / 2 complete each frame's list twice, yet one poll sends one list per
    // frame. Silence reads the -126 dB floor with logamp 1 and 0 with logamp 0.
    for (int32_t logamp : {0, 1}) {
        Analyser a(1024, 2);
        std::vector<float> silence(4096, 0.0f);
        process(a.s, silence.data(), 4096, logamp);
        Sent sent;
        spectrum_test::poll(a.s, sent);
        ASSERT_EQ(sent.lists.size(), 2u);
        for (const auto& l : sent.lists)
            for (float v : l.values) ASSERT_EQ(v, logamp == 1 ? -126.0f : 0.0f);
    }
}

TEST(SpectrumCore, SineCentredOnBinTenReadsPi) {
    // With scale pi / 512, a unit sine exactly on bin 10 reads pi as a linear magnitude and 9.9430
    // dB, which is 20 · log10(pi). Every other bin must stay below 1e-4 or below -80 dB.
    for (int32_t logamp : {0, 1}) {
        Analyser a(1024, 1);
        std::vector<float> x(4096);
        for (std::size_t t = 0; t < x.size(); ++t)
            x[t] = static_cast<float>(std::sin(2.0 * std::numbers::pi * 10.0 * static_cast<double>(t) / 1024.0));
        process(a.s, x.data(), 4096, logamp);
        Sent sent;
        spectrum_test::poll(a.s, sent);
        // One frame and 4096 samples: the single list is that frame's latest completion.
        ASSERT_EQ(sent.lists.size(), 1u);
        const std::vector<float>& l = sent.lists[0].values;
        ASSERT_EQ(l.size(), 512u);
        if (logamp == 1) {
            EXPECT_NEAR(l[10], 9.9430, 1e-3);
            for (std::size_t k = 0; k < l.size(); ++k) {
                if (k != 10) {
                    EXPECT_LT(l[k], -80.0f) << k;
                }
            }
        } else {
            EXPECT_NEAR(l[10], std::numbers::pi, 1e-5);
            for (std::size_t k = 0; k < l.size(); ++k) {
                if (k != 10) {
                    EXPECT_LT(l[k], 1e-4f) << k;
                }
            }
        }
    }
}

TEST(SpectrumCore, ConstantInputReadsTwoPiInBinZero) {
    Analyser a(1024, 1);
    // Constant 1.0 over 2049 samples: after transforms at 1024 and 2048 samples, bin 0 of the
    // working list reads 20 · log10(2 · pi) ≈ 15.9636 dB.
    std::vector<float> x(2048 + 1, 1.0f);
    process(a.s, x.data(), static_cast<int32_t>(x.size()), 1);
    EXPECT_NEAR(a.s.working_list(0)[0], 15.9636, 1e-4);
}

// ---------------------------------------------------------------- hand-over timing

TEST(SpectrumCore, FirstListsComeAfterTheSecondTransformAndACompleteRefresh) {
    // 1024 / 2, full domain: frame 1 transforms for the second time after 1536
    // samples and completes its list 513 samples later; frame 0 after 2048 + 513.
    Analyser a(1024, 2);
    std::vector<float> x = spectrum_test::test_signal(4096, 7);
    Sent sent;
    // Polls after chosen sample counts: 2048 samples give no list, the 2049th brings frame 1's,
    // nothing more comes up to 2560, and the 2561st brings frame 0's.
    process(a.s, x.data(), 2048, 0);
    EXPECT_EQ(spectrum_test::poll(a.s, sent), 0);
    process(a.s, x.data() + 2048, 1, 0);
    EXPECT_EQ(spectrum_test::poll(a.s, sent), 1);
    EXPECT_EQ(sent.lists.back().frame, 1);
    process(a.s, x.data() + 2049, 2560 - 2049, 0);
    EXPECT_EQ(spectrum_test::poll(a.s, sent), 0);
    process(a.s, x.data() + 2560, 1, 0);
    EXPECT_EQ(spectrum_test::poll(a.s, sent), 1);
    EXPECT_EQ(sent.lists.back().frame, 0);
    EXPECT_EQ(a.s.transforms(0), 2);  // after 1024 and 2048 samples
    EXPECT_EQ(a.s.transforms(1), 3);  // after 512, 1536 and 2560 samples
}

TEST(SpectrumCore, FrameCompletedTwiceBetweenPollsIsSentOnceWithItsLatestList) {
    // Window 64 with one frame transforms at 64, 128, 192 and 256 samples and has 32-bin lists.
    // The working list read at 256 samples must equal the list the poll hands out, and a second
    // poll with no new completion sends nothing.
    Analyser a(64, 1);
    std::vector<float> x = spectrum_test::test_signal(64 * 6, 3);
    process(a.s, x.data(), 64 * 4, 0);  // completions after transforms 2 and 3
    const std::vector<float> latest(a.s.working_list(0).begin(), a.s.working_list(0).begin() + 32);
    Sent sent;
    EXPECT_EQ(spectrum_test::poll(a.s, sent), 1);
    EXPECT_EQ(sent.lists[0].values, latest);
    EXPECT_EQ(spectrum_test::poll(a.s, sent), 0);
}

TEST(SpectrumCore, LongIntervalSendsOneListPerFrameInFrameOrder) {
    // 100 ms at 44100 Hz with 1024 / 4: every frame completes in between.
    Analyser a(1024, 4);
    std::vector<float> x = spectrum_test::test_signal(4410 * 4, 11);
    // Each tick feeds 4410 samples, more than four windows, so every frame completes at least once
    // per tick; the poll must then send exactly one list for each, in frame order.
    for (int tick = 0; tick < 4; ++tick) {
        process(a.s, x.data() + 4410 * tick, 4410, 1);
        Sent sent;
        spectrum_test::poll(a.s, sent);
        if (tick == 0) continue;  // frames still before their second transform
        ASSERT_EQ(sent.lists.size(), 4u) << tick;
        for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(sent.lists[i].frame, i);
    }
}

TEST(SpectrumCore, DomainNarrowerThanABinSendsEmptyLists) {
    for (int32_t resize : {0, 1}) {
        // Both edges map to bin 23, so each frame still completes and sends a list, but one with
        // no entries, and resize keeps it empty.
        Analyser a(1024, 2);
        a.s.set_domain(1000.0f, 1010.0f);
        std::vector<float> x = spectrum_test::test_signal(8192, 5);
        process(a.s, x.data(), 8192, 0);
        Sent sent;
        spectrum_test::poll(a.s, sent, {0, 5, resize});
        ASSERT_EQ(sent.lists.size(), 2u);
        for (const auto& l : sent.lists) EXPECT_TRUE(l.values.empty());
    }
}

// ---------------------------------------------------------------- list steps

TEST(SpectrumCore, LogarithmicWarpPicksNeighbourMeans) {
    // With list[j] = j, the output shows which entries were read: entry j becomes the mean of
    // entries k and k + 1 with k = trunc(512 · e^((j - 512) / 50)). So j = 200 gives k = 0
    // (0.998), j = 201 gives 1 (1.019), j = 256 gives 3 and j = 511 gives 501.
    std::vector<float> list(512), scratch(513);
    for (int j = 0; j < 512; ++j) list[j] = static_cast<float>(j);
    spectrum_warp(list.data(), scratch.data(), 512);
    for (int j = 0; j <= 200; ++j) ASSERT_EQ(list[j], 0.5f) << j;
    EXPECT_EQ(list[201], 1.5f);
    EXPECT_EQ(list[256], 3.5f);
    EXPECT_EQ(list[511], 501.5f);
}

TEST(SpectrumCore, WarpOfShortListsStaysInsideTheList) {
    for (int32_t n : {1, 2, 10, 49, 50, 51}) {
        SCOPED_TRACE(n);
        // scratch holds 1e30 past the list, so a stray read would show in the results; k + 1 is
        // held at n - 1 in the expected values.
        std::vector<float> list(n), scratch(n + 1, 1e30f);  // a read past the list would show
        for (int j = 0; j < n; ++j) list[j] = static_cast<float>(j);
        spectrum_warp(list.data(), scratch.data(), n);
        for (int j = 0; j < n; ++j) {
            const auto k = static_cast<int32_t>(std::exp((j - n) / 50.0) * n);
            const float want = (static_cast<float>(k) + static_cast<float>(std::min(k + 1, n - 1))) / 2.0f;
            EXPECT_EQ(list[j], want) << j;
        }
        // For n up to 50, trunc(n · e^(-1/50)) is n - 1, so the last entry keeps its own value;
        // for larger n the check compares the entry with itself.
        EXPECT_EQ(list[n - 1], n <= 50 ? static_cast<float>(n - 1) : list[n - 1]);
    }
}

TEST(SpectrumCore, SmoothingIsSeededByTheFirstListThenExponential) {
    Analyser a(1024, 1);
    std::vector<float> first = {10.0f, -20.0f, 0.0f}, second = {20.0f, 0.0f, 1e-30f};
    // The call takes the list, its length and the span. After the first list seeds the running
    // spectrum, each list becomes running + (new - running) × 2 / (span + 1). So span 3 blends
    // halfway, span 1 returns the new list, and span 5 with running 4 and new 10 gives 4 + 6 / 3 =
    // 6.
    SpectrumInternals::smooth(a.s, first.data(), 3, 3);
    EXPECT_EQ(first, (std::vector<float>{10.0f, -20.0f, 0.0f}));  // first list unsmoothed
    EXPECT_NE(SpectrumInternals::smooth_primed(a.s), 0);
    std::vector<float> l = second;
    SpectrumInternals::smooth(a.s, l.data(), 3, 3);  // factor 1/2: halfway
    EXPECT_EQ(l, (std::vector<float>{15.0f, -10.0f, 5e-31f}));
    EXPECT_EQ(SpectrumInternals::smoothed(a.s)[0], 15.0f);
    l = {1e-30f, 3.0f, 7.0f};
    SpectrumInternals::smooth(a.s, l.data(), 3, 1);  // factor 1: unchanged, even far below the smoothed value
    EXPECT_EQ(l, (std::vector<float>{1e-30f, 3.0f, 7.0f}));
    l = {4.0f, 3.0f, 7.0f};
    SpectrumInternals::smooth(a.s, l.data(), 3, 0);  // below 1 counts as 1
    EXPECT_EQ(l, (std::vector<float>{4.0f, 3.0f, 7.0f}));
    l = {10.0f, 3.0f, 7.0f};
    SpectrumInternals::smooth(a.s, l.data(), 3, 5);  // factor 1/3
    EXPECT_EQ(l[0], static_cast<float>((10.0 - 4.0) * (2.0 / 6.0) + 4.0));
}

TEST(SpectrumCore, ResizeGivesTwoHundredFiftySixEntries) {
    struct Case {
        int32_t n;
        int32_t (*source)(int32_t c);
    };
    // With list[j] = j, each output entry names its source. 1024 entries keep every fourth, 512
    // every second, 300 and 256 their first 256, and shorter lists are stretched, entry c coming
    // from trunc(c · n / 256).
    const Case cases[] = {
        {512, [](int32_t c) { return 2 * c; }},
        {1024, [](int32_t c) { return 4 * c; }},
        {300, [](int32_t c) { return c; }},
        {256, [](int32_t c) { return c; }},
        {100, [](int32_t c) { return c * 100 / 256; }},  // stretched, never past the list
        {1, [](int32_t) { return 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        // The list has room for 256 entries, as the step requires; the -1 filler would show any
        // read past the list's own entries.
        std::vector<float> list(std::max(c.n, 256), -1.0f);
        for (int32_t j = 0; j < c.n; ++j) list[j] = static_cast<float>(j);
        ASSERT_EQ(spectrum_resize(list.data(), c.n), 256);
        for (int32_t k = 0; k < 256; ++k) ASSERT_EQ(list[k], static_cast<float>(c.source(k))) << k;
    }
    float empty[256];
    EXPECT_EQ(spectrum_resize(empty, 0), 0);
}

TEST(SpectrumCore, PollAppliesWarpSmoothingAndResizeToTheCompletedList) {
    Analyser a(1024, 1);
    std::vector<float> x = spectrum_test::test_signal(4096, 21);
    // One frame and 2561 samples: the list completed after the second transform. As that first
    // list only seeds the smoothing, the poll's result must equal warp then resize applied by
    // hand.
    process(a.s, x.data(), 2048 + 513, 0);
    const std::vector<float> analysed(a.s.working_list(0).begin(), a.s.working_list(0).end());
    std::vector<float> want = analysed;
    std::vector<float> scratch(512);
    spectrum_warp(want.data(), scratch.data(), 512);
    spectrum_resize(want.data(), 512);
    // Resize writes its 256 entries in place, so want is cut to them.
    want.resize(256);
    Sent sent;
    spectrum_test::poll(a.s, sent, {1, 5, 1});
    ASSERT_EQ(sent.lists.size(), 1u);
    EXPECT_EQ(sent.lists[0].values, want);
    // The frame's own list is left as the analysis wrote it.
    EXPECT_EQ(std::vector<float>(a.s.working_list(0).begin(), a.s.working_list(0).end()), analysed);
}

// ---------------------------------------------------------------- hostile input

// Blocks that come back filled with NaN bits, as fresh memory may hold them.
lyr::core::Allocator nan_filled_allocator() {
    lyr::core::Allocator a;
    // Only allocate is set. Every byte is 0xff, which for a float is a NaN pattern, so any value
    // read before it is written turns results non-finite.
    a.allocate = [](std::size_t bytes) -> void* {
        void* p = std::malloc(bytes);
        if (p) std::memset(p, 0xff, bytes);
        return p;
    };
    return a;
}

std::vector<float> sine(std::size_t count, double hz, double amplitude = 1.0) {
    std::vector<float> x(count);
    for (std::size_t t = 0; t < count; ++t)
        x[t] = static_cast<float>(amplitude * std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(t) / 44100.0));
    return x;
}

bool all_finite(const std::vector<float>& values) {
    return std::all_of(values.begin(), values.end(), [](float v) { return std::isfinite(v); });
}

// Two analysers fed alike, one smoothing (span 5) and one passing its lists
// unchanged, polled together every 64-sample vector: the unchanged lists are
// the fresh values the smoothed ones are built from.
struct SmoothedAndFresh {
    // Both analysers take one input and are polled every 64 samples, so list k of one matches list
    // k of the other; run asserts that the counts agree.
    Analyser smoothed, fresh;
    Sent smoothed_sent, fresh_sent;
    SmoothedAndFresh(int32_t window, int32_t overlap, lyr::core::Allocator alloc)
        : smoothed(window, overlap, 44100, alloc), fresh(window, overlap, 44100, alloc) {}
    void set_domain(float low, float high) {
        smoothed.s.set_domain(low, high);
        fresh.s.set_domain(low, high);
    }
    void run(const std::vector<float>& x, int32_t logamp) {
        for (std::size_t t = 0; t + 64 <= x.size(); t += 64) {
            process(smoothed.s, x.data() + t, 64, logamp);
            process(fresh.s, x.data() + t, 64, logamp);
            spectrum_test::poll(smoothed.s, smoothed_sent, {0, 5, 0});
            spectrum_test::poll(fresh.s, fresh_sent, {0, 1, 0});
        }
        ASSERT_EQ(smoothed_sent.lists.size(), fresh_sent.lists.size());
    }
};

TEST(SpectrumCore, WidenedDomainSeedsTheNewEntriesFromTheFreshList) {
    // The smoothed spectrum holds only the entries of the narrow domain; the
    // entries a wider domain adds start from their first fresh value, never
    // from memory that no list wrote.
    SmoothedAndFresh a(256, 2, nan_filled_allocator());
    a.set_domain(0.0f, 2000.0f);  // bins 0..11
    // At window 256, 2000 Hz gives trunc(11.6) = 11 bins and 20000 Hz gives trunc(116.1) = 116.
    // 4416 samples are 69 whole vectors, and run feeds only whole vectors of the rest.
    const std::vector<float> x = sine(44100 / 10 + 44100 * 6 / 100, 1000.0);
    const std::size_t narrow = 4416;  // about 100 ms, whole vectors
    a.run(std::vector<float>(x.begin(), x.begin() + narrow), 0);
    const std::size_t before = a.smoothed_sent.lists.size();
    ASSERT_GT(before, 2u);
    ASSERT_EQ(a.smoothed_sent.lists.back().values.size(), 11u);

    a.set_domain(0.0f, 20000.0f);  // bins 0..116
    a.run(std::vector<float>(x.begin() + narrow, x.end()), 0);
    ASSERT_GT(a.smoothed_sent.lists.size(), before + 2);
    for (const spectrum_test::SentList& l : a.smoothed_sent.lists) ASSERT_TRUE(all_finite(l.values));
    // The first list of the wide domain: the entries it adds are its fresh values.
    const std::vector<float>& first = a.smoothed_sent.lists[before].values;
    const std::vector<float>& fresh = a.fresh_sent.lists[before].values;
    ASSERT_EQ(first.size(), 116u);
    // Entries 0 to 10 continue the smoothing, while from 11 on each must equal the fresh list; the
    // all_finite check above catches any blend with the NaN-filled memory.
    for (std::size_t j = 11; j < first.size(); ++j) EXPECT_EQ(first[j], fresh[j]) << j;
}

TEST(SpectrumCore, OneNonFiniteVectorDoesNotPoisonTheSmoothedSpectrum) {
    for (float bad : {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
        for (int32_t logamp : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "input " << bad << " logamp " << logamp);
            // 64 samples of infinity or NaN at sample 2560, in both scales, with four frames of
            // 256.
            SmoothedAndFresh a(256, 4, lyr::core::Allocator{});
            std::vector<float> x = spectrum_test::test_signal(256 * 40, 3);
            std::fill_n(x.begin() + 256 * 10, 64, bad);
            a.run(x, logamp);
            const auto& smoothed = a.smoothed_sent.lists;
            const auto& fresh = a.fresh_sent.lists;
            // The bad vector reached the lists, and left them again.
            std::size_t last_bad = smoothed.size();
            for (std::size_t k = 0; k < fresh.size(); ++k)
                if (!all_finite(fresh[k].values)) last_bad = k;
            // At least ten lists must follow the last bad one, and every smoothed list after it
            // must be finite again.
            ASSERT_LT(last_bad + 10, smoothed.size());
            for (std::size_t k = last_bad + 1; k < smoothed.size(); ++k)
                ASSERT_TRUE(all_finite(smoothed[k].values)) << "list " << k;
            // Each entry the bad lists left non-finite restarts from its next fresh value.
            const std::vector<float>& restarted = smoothed[last_bad + 1].values;
            for (std::size_t j = 0; j < restarted.size(); ++j) {
                if (!std::isfinite(smoothed[last_bad].values[j])) {
                    EXPECT_EQ(restarted[j], fresh[last_bad + 1].values[j]) << j;
                }
            }
        }
    }
}

// ---------------------------------------------------------------- memory

struct CountingAllocator {
    // The lambdas capture nothing, so the counts live in static members: limit is the number of
    // blocks allowed (-1 for no limit), taken counts the blocks handed out, live those not yet
    // released. Statics persist across tests, which is why each test resets them.
    static inline long limit = -1;
    static inline long taken = 0;
    static inline long live = 0;
    static lyr::core::Allocator make() {
        lyr::core::Allocator a;
        a.allocate = [](std::size_t bytes) -> void* {
            if (limit >= 0 && taken >= limit) return nullptr;
            ++taken;
            ++live;
            return std::malloc(bytes);
        };
        a.release = [](void* p) {
            if (p) --live;
            std::free(p);
        };
        return a;
    }
};

// Every prefix of the allocations is tried. Creation must then hold nothing, post the no-memory
// line last, ignore process and poll, and release every block it took.
TEST(SpectrumCore, FailedAllocationLeavesASilentAnalyserAndNoLeak) {
    // Count what a full creation takes, then fail at every step of it.
    CountingAllocator::limit = -1;
    CountingAllocator::taken = 0;
    long needed = 0;
    {
        Analyser a(256, 3, 44100, CountingAllocator::make());
        ASSERT_TRUE(a.opened);
        // needed is the number of blocks a full creation of 256 / 3 takes; every limit below it
        // must fail.
        needed = CountingAllocator::taken;
    }
    EXPECT_EQ(CountingAllocator::live, 0);
    std::vector<float> x(1024, 0.5f);
    for (long limit = 0; limit < needed; ++limit) {
        SCOPED_TRACE(limit);
        CountingAllocator::limit = limit;
        CountingAllocator::taken = 0;
        {
            Analyser a(256, 3, 44100, CountingAllocator::make());
            EXPECT_FALSE(a.opened);
            EXPECT_EQ(a.lines.lines.back(), kNoMemoryMessage);
            process(a.s, x.data(), 1024, 1);
            Sent sent;
            EXPECT_EQ(spectrum_test::poll(a.s, sent), 0);
        }
        EXPECT_EQ(CountingAllocator::live, 0);
    }
    // Restores the unlimited allocator for any test run later.
    CountingAllocator::limit = -1;
}

}  // namespace
