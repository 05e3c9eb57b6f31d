// The centroid core on its own: arguments, memory, pass slots and shared
// plans. (Its output is held bit for bit against the former analyser and a
// per-sample walk in centroid_reference_test.cpp.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "centroid_core.h"
#include "centroid_test_support.h"

namespace {

using lyr::centroid::Centroid;

class CentroidCore : public ::testing::Test {
protected:
    void SetUp() override { TestMemory::reset(); }
    void TearDown() override {
        made_.clear();
        EXPECT_EQ(TestMemory::outstanding, 0) << "blocks left unreleased";
    }
    Centroid& make(int64_t window, int64_t overlap, int32_t logamp = 0, float sample_rate = 44100.0f) {
        made_.push_back(std::make_unique<Centroid>(lyr::centroid::Settings{window, overlap, logamp, sample_rate},
                                                   TestMemory::allocator(), lines_.reporter()));
        return *made_.back();
    }
    Lines lines_;
    std::vector<std::unique_ptr<Centroid>> made_;
};

TEST_F(CentroidCore, SharedInputAndOutputBlockGivesTheSameOutput) {
    const std::vector<float> signal = test_signal(20000, 7);
    for (int32_t logamp : {0, 1}) {
        Centroid& apart = make(256, 3, logamp);
        Centroid& shared = make(256, 3, logamp);
        std::vector<float> out(signal.size());
        std::vector<float> buffer = signal;
        for (std::size_t at = 0; at < signal.size(); at += 100) {
            const auto n = static_cast<int32_t>(std::min<std::size_t>(100, signal.size() - at));
            apart.process(signal.data() + at, out.data() + at, n);
            shared.process(buffer.data() + at, buffer.data() + at, n);
        }
        EXPECT_EQ(std::memcmp(out.data(), buffer.data(), out.size() * sizeof(float)), 0) << "logamp " << logamp;
    }
}

TEST_F(CentroidCore, CreationArguments) {
    const std::string window_line = lyr::centroid::kWindowSizeMessage;
    const std::string overlap_line = lyr::centroid::kOverlapMessage;
    struct Case {
        int64_t window, overlap;
        int32_t want_window, want_overlap;
        std::vector<std::string> want_lines;
    };
    const Case cases[] = {
        {0, -1, 1024, 2, {window_line, overlap_line}},  // no arguments
        {32768, 4, 32768, 4, {}},
        {2, 1, 2, 1, {}},
        {1000, 8, 1000, 8, {}},  // any even size, not only powers of two
        {1023, 2, 1024, 2, {window_line}},
        {-2, 2, 1024, 2, {window_line}},
        {512, 9, 512, 2, {overlap_line}},
        {512, 0, 512, 2, {overlap_line}},
        {1 << 20, 4, 1 << 20, 4, {}},
        // Beyond the memory bound of the frames: a bad window size, refused
        // before anything is asked of the allocator.
        {(int64_t{1} << 22) + 2, 1, 1024, 1, {window_line}},
        {(int64_t{1} << 20) + 2, 4, 1024, 4, {window_line}},
        {2147483646, 8, 1024, 8, {window_line}},
        // The bound is checked with the overlap that will be used.
        {1 << 21, 9, 1 << 21, 2, {overlap_line}},
        {(1 << 21) + 2, -1, 1024, 2, {window_line, overlap_line}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << "window " << k.window << " overlap " << k.overlap);
        lines_.lines.clear();
        TestMemory::largest_asked = 0;
        Centroid& c = make(k.window, k.overlap);
        EXPECT_EQ(c.window_size(), k.want_window);
        EXPECT_EQ(c.overlap(), k.want_overlap);
        EXPECT_EQ(c.half_size(), k.want_window / 2);
        EXPECT_FLOAT_EQ(c.scale(), static_cast<float>(3.141592653589793 / (k.want_window / 2)));
        EXPECT_EQ(lines_.lines, k.want_lines);
        ASSERT_TRUE(c.has_buffers());
        // One block for the kept window size only: nothing was asked for a refused one.
        EXPECT_EQ(TestMemory::largest_asked + sizeof(Centroid), c.bytes_held());
        made_.pop_back();
    }
}

TEST_F(CentroidCore, FramesStartStaggered) {
    Centroid& c = make(6, 4, /*logamp=*/0);
    const int32_t want[] = {0, 1, 3, 4};  // (6 * i) / 4
    const bool partial[] = {false, false, true, false};
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(c.frame_position(i), want[i]);
        EXPECT_EQ(c.partial_pass(i), partial[i]) << "frame " << i;
    }
    // With more frames than samples several share a start (integer division after the product).
    Centroid& crowded = make(2, 8);
    for (int32_t i = 0; i < 8; ++i) EXPECT_EQ(crowded.frame_position(i), i < 4 ? 0 : 1);
}

// A pass slot for each frame that can be mid-pass (bins 0 to half) at once,
// and no more.
TEST_F(CentroidCore, PassSlotsAreTheMostPassesAtOnce) {
    const int32_t at_1024[] = {1, 2, 2, 3, 3, 4, 4, 5};
    for (int32_t overlap = 1; overlap <= 8; ++overlap)
        EXPECT_EQ(make(1024, overlap).pass_slots(), at_1024[overlap - 1]) << "overlap " << overlap;
    EXPECT_EQ(make(2, 8).pass_slots(), 8);  // every frame always inside its pass
    EXPECT_EQ(make(6, 4).pass_slots(), 3);
    EXPECT_EQ(make(1000, 7).pass_slots(), 4);
}

// Analysers of one window size share one plan, made with the first and
// destroyed with the last.
TEST_F(CentroidCore, AnalysersOfOneSizeShareAPlan) {
    const int32_t before = lyr::dsp::SharedPlan::plans_held();
    make(770, 2);
    make(770, 8, 1);
    EXPECT_EQ(lyr::dsp::SharedPlan::plans_held(), before + 1);
    make(772, 2);
    EXPECT_EQ(lyr::dsp::SharedPlan::plans_held(), before + 2);
    made_.clear();
    EXPECT_EQ(lyr::dsp::SharedPlan::plans_held(), before);
}

// Decibel mode on silence: every bin reads -126, so every whole pass gives
// 44100 / 4 - 44100 / 1024 Hz. The frame staggered to bin 512 at creation
// skips its one-bin first pass rather than report a centroid of -21.5 Hz.
TEST_F(CentroidCore, DecibelSilenceFromTheFirstSample) {
    Centroid& c = make(1024, 2, /*logamp=*/1);
    std::vector<float> buffer(2048, 0.0f);
    c.process(buffer.data(), buffer.data(), 2048);
    const float silence = static_cast<float>(44100.0 / 4 - 44100.0 / 1024);
    for (int k = 0; k < 512; ++k) ASSERT_EQ(buffer[k], 0.0f) << "sample " << k;
    for (int k = 512; k < 2048; ++k) ASSERT_EQ(buffer[k], silence) << "sample " << k;
    EXPECT_NEAR(silence, 10981.934, 1e-3);
}

TEST_F(CentroidCore, NoSampleRateYetGivesZero) {
    Centroid& c = make(64, 2, 0, /*sample_rate=*/0.0f);
    const std::vector<float> signal = test_signal(1000, 3);
    std::vector<float> out(signal.size(), -1.0f);
    c.process(signal.data(), out.data(), static_cast<int32_t>(signal.size()));
    for (float v : out) ASSERT_EQ(v, 0.0f);
}

// Every allocation that can fail is made to fail in turn: nothing crashes,
// nothing leaks, the output stays defined, and the analyser works once memory
// is back.
TEST_F(CentroidCore, AllocationFailureLeavesAUsableAnalyser) {
    const std::vector<float> signal = test_signal(4096, 11);
    std::vector<float> want(signal.size());
    make(1024, 3).process(signal.data(), want.data(), static_cast<int32_t>(signal.size()));
    TestMemory::calls = 0;
    make(1024, 3);
    const long needed = TestMemory::calls;  // one block
    ASSERT_EQ(needed, 1);
    for (long after = 0; after < needed; ++after) {
        SCOPED_TRACE(::testing::Message() << "allocations refused after " << after);
        lines_.lines.clear();
        TestMemory::calls = 0;
        TestMemory::fail_after = after;
        const long before = TestMemory::outstanding;
        Centroid& c = make(1024, 3);
        EXPECT_FALSE(c.has_buffers());
        EXPECT_EQ(c.bytes_held(), sizeof(Centroid));
        EXPECT_EQ(TestMemory::outstanding, before);
        EXPECT_EQ(lines_.lines, std::vector<std::string>{lyr::centroid::kNoMemoryMessage});
        std::vector<float> out(signal.size(), -1.0f);
        c.process(signal.data(), out.data(), 512);
        for (int k = 0; k < 512; ++k) ASSERT_EQ(out[k], 0.0f);
        // Still no memory at the signal set-up: reported again, output still 0.
        EXPECT_FALSE(c.start_signal(44100.0f));
        EXPECT_EQ(lines_.lines.size(), 2u);
        // Memory is back: the buffers are taken again and the analysis is whole.
        TestMemory::fail_after = -1;
        ASSERT_TRUE(c.start_signal(44100.0f));
        c.process(signal.data(), out.data(), static_cast<int32_t>(signal.size()));
        EXPECT_EQ(std::memcmp(out.data(), want.data(), out.size() * sizeof(float)), 0);
    }
}

// A window whose buffers cannot be had falls back to 1024 like a bad argument.
TEST_F(CentroidCore, WindowThatCannotBeHadFallsBackTo1024) {
    TestMemory::largest = sizeof(double) * 4096;
    Centroid& c = make(8192, 2);
    EXPECT_EQ(c.window_size(), 1024);
    EXPECT_EQ(c.overlap(), 2);
    ASSERT_TRUE(c.has_buffers());
    EXPECT_EQ(lines_.lines, std::vector<std::string>{lyr::centroid::kWindowSizeMessage});
    EXPECT_EQ(c.frame_position(1), 512);
}

// Power values of a finite but huge input overflow single precision; the
// centroid is still finite and, being blind to the input's level, the same as
// for a moderate input.
TEST_F(CentroidCore, HugeFiniteInputGivesTheCentroidOfAModerateOne) {
    struct Setting {
        int32_t window, overlap;
    };
    const Setting settings[] = {{1024, 2}, {256, 8}, {2, 1}, {6, 4}};
    for (const Setting& k : settings) {
        const std::vector<float> signal = test_signal(8 * k.window + 4000, 11);
        for (double amplitude : {1e17, 1e30, 3e38}) {
            for (int32_t logamp : {0, 1}) {
                SCOPED_TRACE(::testing::Message() << "window " << k.window << " overlap " << k.overlap << " amplitude "
                                                  << amplitude << " logamp " << logamp);
                // The test signal stays within [-1, 1].
                std::vector<float> loud(signal.size());
                for (std::size_t t = 0; t < signal.size(); ++t) loud[t] = static_cast<float>(signal[t] * amplitude);
                Centroid& quiet_c = make(k.window, k.overlap, logamp);
                Centroid& loud_c = make(k.window, k.overlap, logamp);
                std::vector<float> quiet_out(signal.size()), loud_out(signal.size());
                quiet_c.process(signal.data(), quiet_out.data(), static_cast<int32_t>(signal.size()));
                loud_c.process(loud.data(), loud_out.data(), static_cast<int32_t>(signal.size()));
                for (std::size_t t = 0; t < loud_out.size(); ++t) {
                    ASSERT_TRUE(std::isfinite(loud_out[t])) << "sample " << t;
                    // Decibel weights move with the level; power weights do not.
                    if (logamp == 0) {
                        ASSERT_NEAR(loud_out[t], quiet_out[t], 1e-4 * (1.0 + quiet_out[t])) << "sample " << t;
                    }
                }
                // Real passes were compared, not only silence.
                const auto nonzero =
                    std::count_if(quiet_out.begin(), quiet_out.end(), [](float v) { return v != 0.0f; });
                EXPECT_GT(nonzero, static_cast<std::ptrdiff_t>(quiet_out.size() / 2));
            }
        }
    }
}

}  // namespace
