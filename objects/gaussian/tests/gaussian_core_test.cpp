#include <cmath>
#include <limits>
#include <numbers>

#include <gtest/gtest.h>

#include "gaussian_core.h"

namespace {

using lyr::gaussian::Gaussian;

float gaussian_density(double x, float deviation, float expectation) {
    Gaussian core({.deviation = deviation, .expectation = expectation});
    core.take_value(x);
    return core.density();
}

float gaussian_fwhm(float deviation) { return Gaussian({.deviation = deviation}).fwhm(); }

bool gaussian_deviation_valid(double deviation) {
    Gaussian core;
    return core.take_deviation(deviation);
}

TEST(GaussianCore, DensityWorkedValues) {
    struct Case {
        double x;
        float deviation, expectation, expected;
    };
    const Case cases[] = {
        {0, 1, 0, 0.398942262f}, {1, 1, 0, 0.241970718f}, {-1, 1, 0, 0.241970718f},
        {5, 2, 5, 0.199471131f}, {3, 2, 5, 0.120985359f},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(gaussian_density(c.x, c.deviation, c.expectation), c.expected) << c.x << " " << c.deviation;
    }
}

// At x = mu the density is 1 / (sigma * sqrt(2 pi)), with sqrt(2 pi) taken
// from 2 pi at single precision rather than the exact value.
TEST(GaussianCore, PeakUsesSinglePrecisionTwoPi) {
    const double single_sqrt_two_pi = std::sqrt(static_cast<double>(static_cast<float>(2 * std::numbers::pi)));
    for (float sigma : {0.25f, 1.0f, 3.0f, 1e-3f}) {
        EXPECT_EQ(gaussian_density(7.5, sigma, 7.5f), static_cast<float>(1.0 / (sigma * single_sqrt_two_pi)));
    }
    // Far tails underflow to 0 rather than to anything odd.
    EXPECT_EQ(gaussian_density(1e6, 1.0f, 0.0f), 0.0f);
}

TEST(GaussianCore, Fwhm) {
    EXPECT_EQ(gaussian_fwhm(1.0f), 2.35482001f);
    EXPECT_EQ(gaussian_fwhm(3.0f), 7.06446028f);
}

TEST(GaussianCore, DeviationMustStayAboveZeroInSinglePrecision) {
    EXPECT_TRUE(gaussian_deviation_valid(0.5));
    EXPECT_TRUE(gaussian_deviation_valid(1e30));
    EXPECT_FALSE(gaussian_deviation_valid(0.0));
    EXPECT_FALSE(gaussian_deviation_valid(-4.0));
    EXPECT_FALSE(gaussian_deviation_valid(1e-60));  // rounds to 0 when stored
    EXPECT_FALSE(gaussian_deviation_valid(std::numeric_limits<double>::quiet_NaN()));
}

// A refused deviation leaves the one in force, at creation (1) as later, and
// the width is always that of the deviation in force.
TEST(GaussianCore, RefusedDeviationKeepsTheOneInForce) {
    for (double refused : {0.0, -1.0, 1e-60}) {
        Gaussian created({.deviation = refused, .expectation = 3.0});
        EXPECT_EQ(created.deviation(), 1.0f) << refused;
        EXPECT_EQ(created.expectation(), 3.0f);
        EXPECT_EQ(created.fwhm(), gaussian_fwhm(1.0f));
    }
    Gaussian core({.deviation = 3.0});
    EXPECT_EQ(core.fwhm(), 7.06446028f);
    EXPECT_FALSE(core.take_deviation(-4.0));
    EXPECT_EQ(core.deviation(), 3.0f);
    EXPECT_EQ(core.fwhm(), 7.06446028f);
    EXPECT_TRUE(core.take_deviation(1.0));
    EXPECT_EQ(core.fwhm(), 2.35482001f);
    // The expectation moves the curve: the peak follows it.
    core.take_expectation(16777217.0);  // kept in single precision: 16777216
    EXPECT_EQ(core.expectation(), 16777216.0f);
    core.take_value(16777216.0);
    EXPECT_EQ(core.density(), gaussian_density(0.0, 1.0f, 0.0f));
}

}  // namespace
