/*
 * Each int, float or list goes into the element stream, which keeps the input elements and one
 * double per element. A step then updates those doubles in place, and result() hands them out as a
 * span. The stream's held() count decides the case: at zero the step copies the inputs, and after
 * that it smooths them.
 */
#include "smooth_core.h"

#include <algorithm>
#include <limits>

namespace lyr::smooth {

using Entry = lyr::core::ElementStream::Entry;

Smooth::Smooth(const Settings& settings, const lyr::core::Allocator& allocator, const lyr::core::Reporter& reporter)
    : stream_("lyr.smooth", 1, settings.companion_bytes, allocator, reporter) {
    set_size(settings.size);
}

bool Smooth::take_int(int64_t n) { return take(stream_.enter_int(n)); }

bool Smooth::take_float(double f) { return take(stream_.enter_float(f)); }

bool Smooth::take_list(lyr::core::Values list) { return take(stream_.enter_list(list)); }

bool Smooth::take_list(std::span<const double> numbers) { return take(stream_.enter_list(numbers)); }

std::span<const double> Smooth::result() const {
    // A null array gives an empty span, whatever length() reports.
    return {stream_.doubles(), static_cast<std::size_t>(stream_.doubles() ? stream_.length() : 0)};
}

void Smooth::set_size(int64_t size) {
    size_ = static_cast<int32_t>(std::clamp<int64_t>(size, 1, std::numeric_limits<int32_t>::max()));
    // size + 1 formed in double: at the largest size it does not overflow.
    fraction_ = 2.0 / (static_cast<double>(size_) + 1.0);
}

bool Smooth::take(Entry entry) {
    if (entry == Entry::dropped) return false;
    step();
    // The input is counted after the step, so step() still sees held() at 0 for the input that
    // seeds.
    stream_.count_input(std::numeric_limits<int32_t>::max());
    return true;
}

void Smooth::step() {
    const int n = stream_.length();
    const lyr::core::Element* in = stream_.input();
    double* value = stream_.doubles();
    if (stream_.held() == 0) {
        for (int i = 0; i < n; ++i)
            if (in[i].numeric) value[i] = in[i].value;
        return;
    }
    const double f = fraction_;
    for (int i = 0; i < n; ++i)
        if (in[i].numeric) value[i] = (in[i].value - value[i]) * f + value[i];
}

}  // namespace lyr::smooth
