// Eight descriptive statistics of a list of numbers, computed in single
// precision as the object reports them. Plain numbers; no host.
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "core_support.h"
#include "values.h"

namespace lyr::statistic {

// Positions in the result.
enum Position : std::size_t {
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

struct Settings {};

// lyr.statistic's whole behaviour: each list's statistics become the result,
// which "bang" sends again. Every running value and stored result is a 32-bit
// float; roots, powers and the small-sample factors are taken in double. Short
// lists give what the formulas give (NaN or infinities where they divide by
// zero); an empty list gives NaN everywhere. Elements that are NaN take no
// part in the minimum and maximum.
class Statistic {
public:
    explicit Statistic(const Settings& settings = {}, const lyr::core::Allocator& allocator = {},
                       const lyr::core::Reporter& reporter = {});
    ~Statistic() = default;
    Statistic(const Statistic&) = delete;
    Statistic& operator=(const Statistic&) = delete;

    // A list, read where it lies: each numeric element as a 32-bit float;
    // symbols and other elements carry no number and are left out.
    void take_list(lyr::core::Values list);
    // A list of plain floats.
    void take_floats(std::span<const float> values);
    // "bang": true when there is a last result to send again.
    bool bang() const { return has_result_; }

    const Statistics& result() const { return result_; }
    bool has_result() const { return has_result_; }

private:
    Statistics result_{};
    bool has_result_ = false;
};

}  // namespace lyr::statistic
