#include "statistique_core.h"

namespace lyr::statistic {

Statistics statistique_compute(const float* values, std::size_t n) {
    return statistique_compute_each(
        [&](auto&& visit) {
            for (std::size_t i = 0; i < n; ++i) visit(values[i]);
        },
        n);
}

}  // namespace lyr::statistic
