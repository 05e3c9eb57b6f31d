#include "distance_core.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <new>

namespace lyr::distance {

namespace {

// 0.00001 as the single-precision value it was always stored as: the weight
// that replaces every weight not above 0.
constexpr double kSmallestWeight = static_cast<double>(0.00001f);

// Sum of w(k) * |x(k) - r(k)|^p for p = 1 or 2, in four interleaved partial
// sums so that the additions do not wait on one another. The terms are not
// negative, so the order of the additions moves the result by a few units in
// the last place at most.
template <int P, bool Weighted>
double power_sum(const double* x, const double* r, const double* w) {
    auto term = [&](int k) {
        double d = std::fabs(x[k] - r[k]);
        double t = P == 1 ? d : d * d;
        return Weighted ? t * w[k] : t;
    };
    double a0 = 0.0, a1 = 0.0, a2 = 0.0, a3 = 0.0;
    int k = 0;
    for (; k + 4 <= kLength; k += 4) {
        a0 += term(k);
        a1 += term(k + 1);
        a2 += term(k + 2);
        a3 += term(k + 3);
    }
    for (; k < kLength; ++k) a0 += term(k);
    return (a0 + a1) + (a2 + a3);
}

// Sum of w(k) * (|x(k) - r(k)| / unit)^p / scale, term by term in element order.
double minkowski_sum(const double* x, const double* r, const double* w, double scale, double p, double unit) {
    double sum = 0.0;
    for (int k = 0; k < kLength; ++k) {
        double d = std::fabs(x[k] - r[k]);
        if (unit != 1.0) d = d / unit;
        double t = std::pow(d, p) / scale;
        if (w) t = t * w[k];
        sum = t + sum;
    }
    return sum;
}

// Index of the item that element i of the 350 takes from a list of n items:
// floor(i * n / 350), formed in integers.
std::size_t resample_index(std::size_t i, std::size_t n) { return i * n / kLength; }

// The distance of one reference, as compute() forms it: with n the number of
// values the reference was stored with,
//   ((n / 350) * sum over k of w(k) * |x(k) - r(k)|^p) ^ (1 / p)
// where w is `weights` or 1 when `weights` is null. Where the powers would leave
// the range of a double (high orders), the differences are scaled by the largest
// one first, so the distance stays finite and exact to rounding.
double reference_distance(const double* input, const double* reference, const double* weights, std::size_t n,
                          double p) {
    const double scale = static_cast<double>(kLength) / static_cast<double>(n);
    if (p == 1.0 || p == 2.0) {
        double sum = p == 1.0 ? (weights ? power_sum<1, true>(input, reference, weights)
                                         : power_sum<1, false>(input, reference, weights))
                              : (weights ? power_sum<2, true>(input, reference, weights)
                                         : power_sum<2, false>(input, reference, weights));
        sum = sum / scale;
        return p == 1.0 ? sum : std::sqrt(sum);
    }
    const double sum = minkowski_sum(input, reference, weights, scale, p, 1.0);
    if (std::isfinite(sum) && !(sum < std::numeric_limits<double>::min())) return std::pow(sum, 1.0 / p);
    // At a high order the powers leave the range of a double (10^400 overflows,
    // 1e-5^100 underflows) although the distance itself is moderate. Then the
    // differences are taken relative to the largest one, m, whose power is 1:
    // distance = m * (sum of w * (d / m)^p / scale)^(1/p).
    double largest = 0.0;
    for (int k = 0; k < kLength; ++k) largest = std::max(largest, std::fabs(input[k] - reference[k]));
    if (largest == 0.0 || !std::isfinite(largest)) return std::isnan(sum) ? sum : largest;
    return largest * std::pow(minkowski_sum(input, reference, weights, scale, p, largest), 1.0 / p);
}

}  // namespace

Distance::Distance(const Settings& settings, const lyr::core::Allocator& allocator, const lyr::core::Reporter& reporter)
    : allocator_(allocator), reporter_(reporter) {
    for (double& w : weights_) w = 1.0;
    for (double& d : distances_) d = kEmptySlotDistance;
    set_mode(settings.mode);
    set_useweights(settings.useweights);
}

Distance::~Distance() {
    for (int j = 0; j < kSlots; ++j) release_slot(j);
}

// The mode and the order move together: setting the mode, even to the one in
// force, resets the order to mode + 1. A mode below 0 would give an order of
// 0 or less, so it is taken as Manhattan. Both are clamped on the full value
// before they are held in 32 bits.
void Distance::set_mode(int64_t mode) {
    constexpr int64_t kLargest = std::numeric_limits<int32_t>::max();
    mode_ = static_cast<int32_t>(std::clamp<int64_t>(mode, 0, kLargest));
    order_ = static_cast<int32_t>(std::min<int64_t>(int64_t{mode_} + 1, kLargest));
}

bool Distance::set_order(int64_t order) {
    if (mode_ != 2) return false;
    order_ = static_cast<int32_t>(std::clamp<int64_t>(order, 1, std::numeric_limits<int32_t>::max()));
    return true;
}

void Distance::set_useweights(int64_t useweights) {
    useweights_ = static_cast<int32_t>(
        std::clamp<int64_t>(useweights, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

std::span<const lyr::core::Value> Distance::stored(int key) const {
    if (!valid(key) || !stored_values_[key - 1]) return {};
    return {stored_values_[key - 1], static_cast<std::size_t>(lengths_[key - 1] - 1)};
}

std::span<const double> Distance::reference(int key) const {
    if (!valid(key) || !refs_[key - 1]) return {};
    return {refs_[key - 1], static_cast<std::size_t>(kLength)};
}

void Distance::release_slot(int slot) {
    allocator_.release(refs_[slot]);
    allocator_.release(stored_values_[slot]);
    refs_[slot] = nullptr;
    stored_values_[slot] = nullptr;
}

void Distance::report_bad_value(const lyr::core::Value& v) {
    char line[1024];
    if (v.kind == lyr::core::Value::Kind::symbol)
        std::snprintf(line, sizeof line, "Invalid atom type : %s", v.name ? v.name : "");
    else std::snprintf(line, sizeof line, "Invalid atom type : (%ld)", v.type);
    reporter_(line);
}

// Resamples the list to 350 items and writes each number into `out`; the
// others are reported and their elements left alone. Gives the number of
// elements written.
int Distance::convert(const lyr::core::Values& list, double* out) {
    int written = 0;
    for (int i = 0; i < kLength; ++i) {
        const lyr::core::Value v = list[resample_index(static_cast<std::size_t>(i), list.size())];
        if (v.numeric()) {
            out[i] = v.number;
            ++written;
        } else {
            report_bad_value(v);
        }
    }
    return written;
}

bool Distance::take_float(double value) {
    for (double& x : input_) x = value;
    return compute();
}

bool Distance::take_list(const lyr::core::Values& list) {
    if (list.empty()) {
        reporter_("lyr.distance : empty list, input unchanged");
        return false;
    }
    convert(list, input_);
    return compute();
}

bool Distance::take_weights(const lyr::core::Values& list) {
    if (list.empty()) {
        reporter_("lyr.distance : weights without values, weights unchanged");
        return false;
    }
    convert(list, weights_);
    // Each partial sum is held in single precision, as the weights always were.
    float sum = 0.0f;
    for (double& w : weights_) {
        if (!(w > 0.0)) w = kSmallestWeight;
        sum = static_cast<float>(sum + w);
    }
    for (double& w : weights_) w = (w / sum) * kLength;
    return compute();
}

bool Distance::take_order(int64_t order) {
    set_order(order);
    return compute();
}

bool Distance::bang() { return compute(); }

StoreResult Distance::store(const lyr::core::Values& message) {
    if (message.empty()) {
        reporter_("lyr.distance : list without a key, nothing stored");
        return StoreResult::empty;
    }
    return store(message[0], message.tail());
}

StoreResult Distance::store(const lyr::core::Value& key_value, const lyr::core::Values& values) {
    char line[256];
    if (key_value.kind != lyr::core::Value::Kind::integer || !(key_value.number >= 1 && key_value.number <= kSlots)) {
        reporter_("Invalid key type or key is too high");
        return StoreResult::bad_key;
    }
    const int key = static_cast<int>(key_value.number);
    if (values.empty()) {
        std::snprintf(line, sizeof line, "lyr.distance : key %d without values, nothing stored", key);
        reporter_(line);
        return StoreResult::empty;
    }

    // Take both blocks before touching the slot, so that a failure leaves it as it was.
    auto* stored = static_cast<lyr::core::Value*>(allocator_.allocate(sizeof(lyr::core::Value) * values.size()));
    auto* vector = static_cast<double*>(allocator_.allocate(sizeof(double) * kLength));
    if (!stored || !vector) {
        allocator_.release(stored);
        allocator_.release(vector);
        std::snprintf(line, sizeof line, "lyr.distance : out of memory, key %d not stored", key);
        reporter_(line);
        return StoreResult::no_memory;
    }
    for (std::size_t i = 0; i < values.size(); ++i) new (stored + i) lyr::core::Value(values[i]);
    // Elements whose item is not a number are never written: they read 0.
    for (int k = 0; k < kLength; ++k) vector[k] = 0.0;
    const int written = convert(values, vector);

    const int slot = key - 1;
    release_slot(slot);
    stored_values_[slot] = stored;
    refs_[slot] = vector;
    lengths_[slot] = static_cast<int32_t>(values.size() + 1);
    if (written == 0) return StoreResult::not_marked;
    filled_[slot] = 1;
    if (count_ < key) count_ = key;
    return StoreResult::stored;
}

void Distance::clear() {
    for (int j = 0; j < kSlots; ++j) {
        filled_[j] = 0;
        lengths_[j] = 0;
        release_slot(j);
    }
    count_ = 0;
    closest_ = 0;
    for (double& w : weights_) w = 1.0;
}

// The distance to every filled slot below count_ with the exponent order_;
// weights apply when useweights_ is 1. The first distance that is a number
// sets the best, a later one replaces it only when strictly smaller (so the
// lowest key wins a tie), and a NaN never wins. False when no slot is filled.
bool Distance::compute() {
    const double p = static_cast<double>(order_);
    const double* w = useweights_ == 1 ? weights_ : nullptr;
    bool compared = false;
    closest_ = 0;
    for (int j = 0; j < count_; ++j) {
        if (!filled_[j]) {
            distances_[j] = kEmptySlotDistance;
            continue;
        }
        const double d = reference_distance(input_, refs_[j], w, static_cast<std::size_t>(lengths_[j] - 1), p);
        distances_[j] = d;
        compared = true;
        if (!std::isnan(d) && (closest_ == 0 || d < best_)) {
            best_ = d;
            closest_ = j + 1;
        }
    }
    if (compared && closest_ == 0) reporter_("lyr.distance : every distance is NaN, no closest key");
    return compared;
}

}  // namespace lyr::distance
