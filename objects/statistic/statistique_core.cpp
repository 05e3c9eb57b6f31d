#include "statistique_core.h"

#include <cmath>
#include <limits>

namespace lyr::statistic {

namespace {

// The statistics of n values that `each` visits: each(visit) calls visit(float)
// for every value in list order, and is called once per pass (four times), so
// the values are read where they lie, without a copy: neither memory nor a
// large stack frame, which an outlet connected back to the inlet would
// multiply by the depth of the loop.
template <class Each>
Statistics statistique_compute(Each&& each, std::size_t n) {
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
    const float kurtosis = static_cast<float>(count * (count + 1.0) * c4 / (n1 * n2 * n3) - 3.0 * n1 * n1 / (n2 * n3));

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

}  // namespace

Statistic::Statistic(const Settings&, const lyr::core::Allocator&, const lyr::core::Reporter&) {}

void Statistic::take_list(lyr::core::Values list) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < list.size(); ++i) n += list[i].numeric() ? 1 : 0;
    result_ = statistique_compute(
        [list](auto&& visit) {
            for (std::size_t i = 0; i < list.size(); ++i) {
                const lyr::core::Value v = list[i];
                if (v.numeric()) visit(static_cast<float>(v.number));
            }
        },
        n);
    has_result_ = true;
}

void Statistic::take_floats(std::span<const float> values) {
    result_ = statistique_compute(
        [values](auto&& visit) {
            for (const float x : values) visit(x);
        },
        values.size());
    has_result_ = true;
}

}  // namespace lyr::statistic
