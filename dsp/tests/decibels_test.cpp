// The decibel conversion of every build this processor runs, against the C
// library's log10 and against itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "decibels.h"
#include "fft_frames.h"

namespace {

using lyr::dsp::DecibelBuild;

// Distance in units of the last place between two floats (same sign order as
// the reals; both NaN counts as 0).
int64_t ulps(float a, float b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b) ? 0 : INT64_MAX;
    auto ordered = [](float f) {
        int32_t i;
        std::memcpy(&i, &f, sizeof i);
        return i < 0 ? int64_t{INT32_MIN} - i : int64_t{i};
    };
    return std::llabs(ordered(a) - ordered(b));
}

// Bins whose scaled magnitudes spread evenly over the exponents of a range,
// in turn: the whole float range; the range where decibel values sit above
// the floor and below any sound's level (1e-7 .. 1e4); and close around 1
// (0 dB, log m spread from 1e-12 to 0.1), where the values are tiny and their
// last place finest.
struct BinSweep {
    std::vector<double> bins;  // (re, im) interleaved
    std::vector<double> scales;
    explicit BinSweep(std::size_t count, uint32_t seed) : bins(2 * count), scales(count) {
        std::mt19937_64 rng(seed);
        std::uniform_real_distribution<double> angle(0.0, 2.0 * std::numbers::pi);
        std::uniform_int_distribution<int> half_exponent(0, 13);
        const double wide[2] = {std::log(std::numeric_limits<float>::denorm_min()),
                                std::log(std::numeric_limits<float>::max())};
        const double audible[2] = {std::log(1e-7), std::log(1e4)};
        const double unity[2] = {std::log(1e-12), std::log(1e-1)};  // |log m|, either sign
        for (std::size_t k = 0; k < count; ++k) {
            const double* range = k % 3 == 0 ? wide : k % 3 == 1 ? audible : unity;
            double log_m = std::uniform_real_distribution<double>(range[0], range[1])(rng);
            if (range == unity) log_m = (rng() % 2 ? 1.0 : -1.0) * std::exp(log_m);
            const double m = std::exp(log_m);
            // Every window size's normalisation, pi / half_size.
            const double scale = lyr::dsp::analysis_scale(1 << half_exponent(rng));
            const double a = angle(rng);
            bins[2 * k] = m / scale * std::cos(a);
            bins[2 * k + 1] = m / scale * std::sin(a);
            scales[k] = scale;
        }
    }
    const fftw_complex* bin(std::size_t k) const { return reinterpret_cast<const fftw_complex*>(&bins[2 * k]); }
};

TEST(Decibels, EveryBuildWithinOneUlpOfTheCLibraryOverTenMillionMagnitudes) {
    constexpr std::size_t kCount = 10'000'000;
    constexpr std::size_t kRun = 64;  // bins of one scale per call, as the analysers take them
    const BinSweep sweep(kCount, 2024);
    std::vector<float> want(kCount);
    for (std::size_t k = 0; k < kCount; ++k)
        want[k] = lyr::dsp::decibels_libm(lyr::dsp::scaled_magnitude(*sweep.bin(k), sweep.scales[k - k % kRun]));
    for (DecibelBuild build : lyr::dsp::decibel_builds()) {
        SCOPED_TRACE(lyr::dsp::decibel_build_name(build));
        const lyr::dsp::DecibelLoop loop = lyr::dsp::decibel_loop(build);
        ASSERT_NE(loop, nullptr);
        std::vector<float> got(kCount);
        for (std::size_t k = 0; k < kCount; k += kRun) loop(&got[k], sweep.bin(k), kRun, sweep.scales[k]);
        // Settled values are the accurate step's, bit for bit.
        const lyr::dsp::DecibelLoop accurate = lyr::dsp::accurate_decibel_loop(build);
        std::vector<float> reference(kCount);
        for (std::size_t k = 0; k < kCount; k += kRun) accurate(&reference[k], sweep.bin(k), kRun, sweep.scales[k]);
        ASSERT_EQ(std::memcmp(got.data(), reference.data(), sizeof(float) * kCount), 0);
        int64_t differ = 0, worst = 0;
        for (std::size_t k = 0; k < kCount; ++k) {
            const int64_t d = ulps(got[k], want[k]);
            differ += d != 0;
            worst = std::max(worst, d);
            if (d > 1) ADD_FAILURE() << "bin " << k << ": " << got[k] << " against " << want[k];
            if (HasFailure()) return;
        }
        EXPECT_LE(worst, 1);
        const std::string name = std::string("differ_by_one_ulp_") + lyr::dsp::decibel_build_name(build);
        RecordProperty(name, std::to_string(differ));
        std::printf("decibels %-6s: %lld of %zu values differ from the C library by one unit in the last place\n",
                    lyr::dsp::decibel_build_name(build), static_cast<long long>(differ), kCount);
    }
}

// Magnitudes whose decibel values lie a hair from a midpoint between two
// floats, where a logarithm a few units in the last place of a double off can
// round to the other float: the settled loop must give the accurate step's
// float for every one of them.
TEST(Decibels, ValuesOnTheEdgeBetweenTwoFloatsAreTheAccurateOnes) {
    std::mt19937_64 rng(99);
    std::uniform_real_distribution<float> level(-125.0f, 300.0f);
    std::vector<double> bins;
    for (int k = 0; k < 200'000; ++k) {
        const float f = level(rng);
        if (std::fabs(f) < 0.01f) continue;  // near 0 dB the accurate step is always taken
        const double midpoint = (static_cast<double>(f) + std::nextafter(f, INFINITY)) / 2.0;
        // m with 20 log10(m) = midpoint, in extended precision, then nudged by
        // up to four units in the last place of a double either way.
        double m = static_cast<double>(std::pow(10.0L, static_cast<long double>(midpoint) / 20.0L));
        for (int nudge = static_cast<int>(rng() % 9) - 4; nudge != 0; nudge += nudge > 0 ? -1 : 1)
            m = std::nextafter(m, nudge > 0 ? INFINITY : 0.0);
        bins.push_back(m);
        bins.push_back(0.0);
    }
    const auto count = static_cast<int32_t>(bins.size() / 2);
    const auto* first = reinterpret_cast<const fftw_complex*>(bins.data());
    for (DecibelBuild build : lyr::dsp::decibel_builds()) {
        SCOPED_TRACE(lyr::dsp::decibel_build_name(build));
        std::vector<float> got(static_cast<std::size_t>(count)), want(static_cast<std::size_t>(count));
        lyr::dsp::decibel_loop(build)(got.data(), first, count, 1.0);
        lyr::dsp::accurate_decibel_loop(build)(want.data(), first, count, 1.0);
        for (int32_t k = 0; k < count; ++k)
            ASSERT_EQ(got[k], want[k]) << "magnitude " << bins[2 * k] << " (bin " << k << ")";
    }
}

TEST(Decibels, SpecialValuesAndTheFloor) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double re, im, scale;
        float want;  // NaN: a NaN
    };
    const Case cases[] = {
        {0.0, 0.0, 1.0, -126.0f},                 // log of 0
        {1e-300, 0.0, 1.0, -126.0f},              // far below the floor
        {5.0118723362727e-7, 0.0, 1.0, -126.0f},  // at the floor
        {1.0, 0.0, 1.0, 0.0f},
        {0.0, -10.0, 1.0, 20.0f},
        {3.0, 4.0, 0.2, 0.0f},  // magnitude 5, scaled to 1
        {inf, 0.0, 1.0, std::numeric_limits<float>::infinity()},
        {1e300, 1e300, 1.0, std::numeric_limits<float>::infinity()},  // squares beyond double
        {1e30, 0.0, 1.0, 600.0f},                                     // beyond float before the logarithm
        {nan, 0.0, 1.0, std::numeric_limits<float>::quiet_NaN()},
        {inf, -inf, 1.0, std::numeric_limits<float>::infinity()},
    };
    for (DecibelBuild build : lyr::dsp::decibel_builds()) {
        const lyr::dsp::DecibelLoop loop = lyr::dsp::decibel_loop(build);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << lyr::dsp::decibel_build_name(build) << " bin (" << c.re << ", " << c.im
                                            << ") scale " << c.scale);
            const fftw_complex bin = {c.re, c.im};
            float got = 1.0f;
            loop(&got, &bin, 1, c.scale);
            if (std::isnan(c.want)) EXPECT_TRUE(std::isnan(got)) << got;
            else EXPECT_LE(ulps(got, c.want), 1) << got;
            // Nothing below the floor comes out.
            EXPECT_FALSE(got < -126.0f);
            float accurate = 1.0f;
            lyr::dsp::accurate_decibel_loop(build)(&accurate, &bin, 1, c.scale);
            EXPECT_EQ(std::memcmp(&got, &accurate, sizeof got), 0) << got << " against " << accurate;
        }
    }
}

// A value does not depend on the run its bin is converted in: where the run
// starts, how long it is, what stands beside it.
TEST(Decibels, ValueOfABinIsTheSameInEveryRun) {
    const BinSweep sweep(4096, 7);
    const double scale = sweep.scales[0];
    for (DecibelBuild build : lyr::dsp::decibel_builds()) {
        SCOPED_TRACE(lyr::dsp::decibel_build_name(build));
        const lyr::dsp::DecibelLoop loop = lyr::dsp::decibel_loop(build);
        std::vector<float> alone(sweep.scales.size());
        for (std::size_t k = 0; k < alone.size(); ++k) loop(&alone[k], sweep.bin(k), 1, scale);
        std::mt19937 rng(3);
        for (int trial = 0; trial < 2000; ++trial) {
            const auto start = static_cast<std::size_t>(rng() % 4000);
            const auto count = static_cast<int32_t>(1 + rng() % 40);
            std::vector<float> run(static_cast<std::size_t>(count) + 1, 7.0f);
            loop(run.data(), sweep.bin(start), count, scale);
            ASSERT_EQ(std::memcmp(run.data(), &alone[start], sizeof(float) * static_cast<std::size_t>(count)), 0)
                << "run of " << count << " from " << start;
            ASSERT_EQ(run[static_cast<std::size_t>(count)], 7.0f) << "written past the run";
        }
    }
}

// The loops from powers give the bits of the loops from bins, accurate and
// settled, over the sweep and the special values, whatever the run.
TEST(Decibels, PowersGiveTheBitsOfTheirBins) {
    BinSweep sweep(20000, 11);
    const double inf = std::numeric_limits<double>::infinity();
    const double specials[][2] = {{0.0, 0.0},     {-0.0, 0.0},   {inf, 0.0}, {0.0, -inf}, {std::nan(""), 1.0},
                                  {1e300, 1e300}, {1e-300, 0.0}, {1.0, 0.0}, {0.5, -0.5}};
    for (const auto& s : specials) sweep.bins.insert(sweep.bins.begin(), {s[0], s[1]});
    const std::size_t count = sweep.bins.size() / 2;
    std::vector<double> powers(count);
    for (std::size_t k = 0; k < count; ++k) powers[k] = lyr::dsp::bin_power(*sweep.bin(k));
    const double scale = lyr::dsp::analysis_scale(512);
    for (DecibelBuild build : lyr::dsp::decibel_builds()) {
        SCOPED_TRACE(lyr::dsp::decibel_build_name(build));
        for (const bool accurate : {false, true}) {
            const lyr::dsp::DecibelLoop from_bins =
                accurate ? lyr::dsp::accurate_decibel_loop(build) : lyr::dsp::decibel_loop(build);
            const lyr::dsp::DecibelPowerLoop from_powers =
                accurate ? lyr::dsp::accurate_decibel_power_loop(build) : lyr::dsp::decibel_power_loop(build);
            ASSERT_NE(from_powers, nullptr);
            std::vector<float> want(count);
            from_bins(want.data(), sweep.bin(0), static_cast<int32_t>(count), scale);
            std::vector<float> got(count);
            from_powers(got.data(), powers.data(), static_cast<int32_t>(count), scale);
            ASSERT_EQ(std::memcmp(got.data(), want.data(), sizeof(float) * count), 0) << "accurate " << accurate;
            std::mt19937 rng(5);
            for (int trial = 0; trial < 2000; ++trial) {
                const std::size_t start = rng() % (count - 40);
                const auto n = static_cast<int32_t>(1 + rng() % 40);
                std::vector<float> run(static_cast<std::size_t>(n) + 1, 7.0f);
                from_powers(run.data(), &powers[start], n, scale);
                ASSERT_EQ(std::memcmp(run.data(), &want[start], sizeof(float) * static_cast<std::size_t>(n)), 0)
                    << "run of " << n << " from " << start;
                ASSERT_EQ(run[static_cast<std::size_t>(n)], 7.0f) << "written past the run";
            }
        }
    }
}

TEST(Decibels, BestBuildIsAVectorBuildThisProcessorRuns) {
    const auto builds = lyr::dsp::decibel_builds();
    ASSERT_FALSE(builds.empty());
    EXPECT_EQ(builds.front(), DecibelBuild::libm);
    const DecibelBuild best = lyr::dsp::best_decibel_build();
    EXPECT_NE(std::find(builds.begin(), builds.end(), best), builds.end());
    if (builds.size() > 1) {
        EXPECT_NE(best, DecibelBuild::libm) << "the C library's values may differ in the last place";
    }
    EXPECT_EQ(lyr::dsp::best_decibel_build(), best) << "chosen once";
    EXPECT_EQ(lyr::dsp::decibel_loop(), lyr::dsp::decibel_loop(best));
    EXPECT_EQ(lyr::dsp::decibel_power_loop(), lyr::dsp::decibel_power_loop(best));
}

TEST(Decibels, ANarrowerBuildIsTakenOnlyWhenClearlyFaster) {
    const DecibelBuild three[] = {DecibelBuild::sse2, DecibelBuild::avx2, DecibelBuild::avx512};
    struct Case {
        double sse2, avx2, avx512;
        DecibelBuild want;
    };
    const Case cases[] = {
        {6.0, 2.5, 0.8, DecibelBuild::avx512},  // wider is faster, as usual
        {6.0, 2.5, 24.0, DecibelBuild::avx2},   // a slow AVX-512 logarithm
        {6.0, 2.5, 2.6, DecibelBuild::avx512},  // within the margin: the wider
        {6.0, 1.9, 2.6, DecibelBuild::avx2},    // just beyond it
        {1.0, 9.0, 9.0, DecibelBuild::sse2},
        {1.7, 1.9, 2.6, DecibelBuild::avx2},  // each step compared with the one chosen so far
        {1.4, 1.9, 2.6, DecibelBuild::sse2},
    };
    for (const Case& c : cases) {
        const double seconds[] = {c.sse2, c.avx2, c.avx512};
        EXPECT_EQ(lyr::dsp::faster_decibel_build(three, seconds), c.want) << c.sse2 << " " << c.avx2 << " " << c.avx512;
    }
    const DecibelBuild one[] = {DecibelBuild::libm};
    const double once[] = {5.0};
    EXPECT_EQ(lyr::dsp::faster_decibel_build(one, once), DecibelBuild::libm);
}

}  // namespace
