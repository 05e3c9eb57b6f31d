#include "gaussian_core.h"

#include <cmath>

namespace lyr::gaussian {

namespace {

constexpr double kSqrtTwoPi = 2.5066283095076436;   // sqrt of 2 pi rounded to single precision
constexpr double kFwhmFactor = 2.3548200450309493;  // 2 sqrt(2 ln 2)

// exp(-(x - mu)^2 / (2 sigma^2)) / (sigma * sqrt(2 pi)), in double precision
// from x and the single-precision parameters, rounded to single precision.
// sqrt(2 pi) is taken from 2 pi at single precision, as the object always has.
float gaussian_density(double x, float deviation, float expectation) {
    const double d = x - static_cast<double>(expectation);
    const double s = static_cast<double>(deviation);
    return static_cast<float>(std::exp(-(d * d) / (2.0 * s * s)) / (s * kSqrtTwoPi));
}

// Full width at half maximum: 2 sqrt(2 ln 2) sigma, rounded to single precision.
float gaussian_fwhm(float deviation) { return static_cast<float>(kFwhmFactor * static_cast<double>(deviation)); }

// A standard deviation is usable only when, once stored in single precision,
// it is above 0.
bool gaussian_deviation_valid(double deviation) { return static_cast<float>(deviation) > 0.0f; }

}  // namespace

Gaussian::Gaussian(const Settings& settings, const lyr::core::Allocator&, const lyr::core::Reporter&)
    : deviation_(gaussian_deviation_valid(settings.deviation) ? static_cast<float>(settings.deviation) : 1.0f),
      expectation_(static_cast<float>(settings.expectation)),
      fwhm_(gaussian_fwhm(deviation_)) {}

void Gaussian::take_value(double x) { density_ = gaussian_density(x, deviation_, expectation_); }

bool Gaussian::take_deviation(double deviation) {
    const bool taken = gaussian_deviation_valid(deviation);
    if (taken) deviation_ = static_cast<float>(deviation);
    fwhm_ = gaussian_fwhm(deviation_);
    return taken;
}

void Gaussian::take_expectation(double expectation) { expectation_ = static_cast<float>(expectation); }

}  // namespace lyr::gaussian
