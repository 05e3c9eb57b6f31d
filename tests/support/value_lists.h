// Lists of the cores' tagged values, made in a test or a benchmark: a view
// over a vector of them, as a host's atoms are seen, and vectors of integers
// or reals. For tests only.
#pragma once

#include <initializer_list>
#include <vector>

#include "values.h"

namespace lyr::test {

inline lyr::core::Values view(const std::vector<lyr::core::Value>& values) {
    return {values.data(), values.size(), sizeof(lyr::core::Value),
            [](const void* p) { return *static_cast<const lyr::core::Value*>(p); }};
}

inline std::vector<lyr::core::Value> ints(std::initializer_list<int> numbers) {
    std::vector<lyr::core::Value> v;
    for (int n : numbers) v.push_back(lyr::core::Value::integer(n));
    return v;
}

inline std::vector<lyr::core::Value> reals(const std::vector<double>& numbers) {
    std::vector<lyr::core::Value> v;
    for (double x : numbers) v.push_back(lyr::core::Value::real(x));
    return v;
}

}  // namespace lyr::test
