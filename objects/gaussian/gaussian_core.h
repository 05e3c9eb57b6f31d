// The normal probability density and the width of its curve at half maximum.
// Plain numbers; no host.
#pragma once

#include "core_support.h"

namespace lyr::gaussian {

struct Settings {
    double deviation = 1.0;    // standard deviation; a value not above 0 in single precision gives 1
    double expectation = 0.0;  // any value
};

// lyr.gaussian's whole behaviour. Both parameters are kept in single
// precision; the density is evaluated in double from x and them and rounded
// to single precision, as is the width.
class Gaussian {
public:
    explicit Gaussian(const Settings& settings = {}, const lyr::core::Allocator& allocator = {},
                      const lyr::core::Reporter& reporter = {});
    ~Gaussian() = default;
    Gaussian(const Gaussian&) = delete;
    Gaussian& operator=(const Gaussian&) = delete;

    // A value (the left inlet): its density becomes density().
    void take_value(double x);
    // A standard deviation (the middle inlet): taken when it is above 0 once
    // in single precision, else refused and the deviation stays; either way
    // fwhm() is the width of the deviation in force. True when taken.
    bool take_deviation(double deviation);
    // An expectation (the right inlet), of any value.
    void take_expectation(double expectation);

    float density() const { return density_; }  // of the last value; 0 before the first
    float fwhm() const { return fwhm_; }
    float deviation() const { return deviation_; }
    float expectation() const { return expectation_; }

private:
    float deviation_ = 1.0f;  // always above 0
    float expectation_ = 0.0f;
    float density_ = 0.0f;
    float fwhm_ = 0.0f;
};

}  // namespace lyr::gaussian
