// Eight descriptive statistics of a list of numbers, computed in single
// precision as the object reports them.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <limits>

namespace lyr::statistic {

// Positions in the result.
enum Statistic : std::size_t {
    kMinimum = 0,
    kMaximum,
    kMean,
    kVariance,  // sample variance, floored to 1e-6 when it is exactly 0
    kDeviation,
    kStandardError,
    kSkewness,  // adjusted Fisher-Pearson coefficient
    kKurtosis,  // sample excess kurtosis
    kStatisticCount
};

using Statistics = std::array<float, kStatisticCount>;

// The statistics of values[0..n). Every running value and stored result is a
// 32-bit float; roots, powers and the small-sample factors are taken in double.
// Short lists give what the formulas give (NaN or infinities where they divide
// by zero); an empty list gives NaN everywhere. Elements that are NaN take no
// part in the minimum and maximum.
Statistics statistique_compute(const float* values, std::size_t n);

// The same over n values that `each` visits: each(visit) calls visit(float) for
// every value in list order, and is called once per pass (four times). Lets a
// caller describe values where they lie, without copying them.
template <class Each>
Statistics statistique_compute_each(Each&& each, std::size_t n) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    Statistics out;
    if (n == 0) {
        // Nothing to describe: every statistic is undefined.
        out.fill(nan);
        return out;
    }
    const double count = static_cast<double>(n);
    const float countf = static_cast<float>(n);

    // Pass 1: extremes and sum. The extremes start from the infinities so that
    // any ordered element replaces them.
    float minimum = std::numeric_limits<float>::infinity();
    float maximum = -std::numeric_limits<float>::infinity();
    bool ordered = false;
    float sum = 0.0f;
    each([&](const float x) {
        if (x <= minimum) minimum = x;
        if (x >= maximum) maximum = x;
        ordered = ordered || x == x;
        sum = sum + x;
    });
    if (!ordered) minimum = maximum = nan;
    const float mean = sum / countf;

    // Pass 2: sum of squared deviations.
    float squares = 0.0f;
    each([&](const float x) {
        const float d = x - mean;
        squares = squares + d * d;
    });
    float variance = squares / static_cast<float>(count - 1.0);
    // A spread of exactly zero is floored so that the moments below stay finite.
    if (variance == 0.0f) variance = 1e-6f;
    const float deviation = static_cast<float>(std::pow(static_cast<double>(variance), 0.5));
    const float standard_error = static_cast<float>(deviation / std::pow(count, 0.5));

    // Pass 3: third standardised moment.
    float c3 = 0.0f;
    each([&](const float x) {
        const float z = (x - mean) / deviation;
        c3 = static_cast<float>(c3 + std::pow(static_cast<double>(z), 3.0));
    });
    const float skewness = static_cast<float>(count * c3 / ((count - 1.0) * (count - 2.0)));

    // Pass 4: fourth moment over the squared variance.
    const float variance2 = variance * variance;
    float c4 = 0.0f;
    each([&](const float x) {
        const float d = x - mean;
        c4 = static_cast<float>(c4 + std::pow(static_cast<double>(d), 4.0) / variance2);
    });
    const double n1 = count - 1.0, n2 = count - 2.0, n3 = count - 3.0;
    const float kurtosis =
        static_cast<float>(count * (count + 1.0) * c4 / (n1 * n2 * n3) - 3.0 * n1 * n1 / (n2 * n3));

    out[kMinimum] = minimum;
    out[kMaximum] = maximum;
    out[kMean] = mean;
    out[kVariance] = variance;
    out[kDeviation] = deviation;
    out[kStandardError] = standard_error;
    out[kSkewness] = skewness;
    out[kKurtosis] = kurtosis;
    return out;
}

}  // namespace lyr::statistic
