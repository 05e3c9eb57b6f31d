#include "rlg_core.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <utility>

namespace lyr::rlg {

namespace {

uint64_t splitmix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// Sources seeded from the clock in this process so far. Instances are created
// one at a time by the host, so a plain counter suffices.
uint64_t clock_seedings = 0;

constexpr long kSymbolType = 3;  // the atom type code of a symbol, as the console names it

// A 64-bit value held at the ends of the 32-bit range.
int32_t clamp32(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

void fill(float* bounds, float value) { std::fill(bounds, bounds + kCapacity, value); }

// The draw for one element: (r / 32767) * (max - min) + min in double
// precision, rounded to single precision; r = 0 gives min, r = 32767 max.
float rlg_draw_value(int r, float minimum, float maximum) {
    const double fraction = static_cast<double>(static_cast<float>(r)) / static_cast<double>(kRandomMax);
    const double lo = minimum;
    return static_cast<float>(fraction * (static_cast<double>(maximum) - lo) + lo);
}

// A drawn value as an integer, truncated toward zero; values beyond the
// 32-bit range are held at its ends and NaN gives 0.
int32_t rlg_truncate(float value) {
    if (value != value) return 0;
    if (value >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
    if (value < -2147483648.0f) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// Which of n given items fills element i of a list of count elements:
// floor(i * n / count), in integers.
std::size_t rlg_resample_index(int i, std::size_t n, int count) {
    return static_cast<std::size_t>(i) * n / static_cast<std::size_t>(count);
}

}  // namespace

void Rlg::RandomSource::seed_state(uint64_t value) {
    uint64_t mix = value;
    const uint64_t start = splitmix64(mix);
    increment_ = (splitmix64(mix) << 1) | 1u;
    state_ = 0;
    next();
    state_ += start;
    next();
}

// A value other than 0 gives a reproducible sequence; 0 seeds from the time of
// day mixed with a count of the seedings made in this process, so that sources
// seeded in the same instant still differ.
void Rlg::RandomSource::seed(int64_t value) {
    const int32_t numbered = clamp32(value);
    if (numbered != 0) {
        seed_state(static_cast<uint32_t>(numbered));
        return;
    }
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto micros = static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(now).count());
    // Clock seeds live above the 32-bit range so that they never repeat a numbered seed.
    uint64_t mix = micros ^ (++clock_seedings * 0xD1B54A32D192ED03ULL);
    seed_state(splitmix64(mix) | (1ULL << 32));
}

int Rlg::RandomSource::next() {
    const uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + increment_;
    const auto shifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<uint32_t>(old >> 59u);
    const uint32_t out = (shifted >> rot) | (shifted << ((32u - rot) & 31u));
    return static_cast<int>(out >> 17u);
}

Rlg::Rlg(const Settings& settings, const lyr::core::Allocator& allocator, const lyr::core::Reporter& reporter)
    : allocator_(allocator), reporter_(reporter) {
    fill(mins_, 0.0f);
    fill(maxs_, 10.0f);
    set_size(settings.size);
    set_mode(settings.mode);
    source_.seed(settings.seed);
}

Rlg::~Rlg() {
    allocator_.release(values_);
    allocator_.release(integers_);
}

void Rlg::set_size(int64_t size) { size_ = static_cast<int32_t>(std::clamp<int64_t>(size, 1, kCapacity)); }

void Rlg::set_mode(int64_t mode) { mode_ = clamp32(mode); }

void Rlg::seed(int64_t value) { source_.seed(value); }

void Rlg::take_number(Bounds bounds, double value) {
    fill(bounds == Bounds::minima ? mins_ : maxs_, static_cast<float>(value));
}

void Rlg::take_list(Bounds bounds, const lyr::core::Values& list) {
    if (list.empty()) return;
    float* target = bounds == Bounds::minima ? mins_ : maxs_;
    for (int i = 0; i < size_; ++i) {
        const lyr::core::Value v = list[rlg_resample_index(i, list.size(), size_)];
        if (v.numeric()) {
            target[i] = static_cast<float>(v.number);
        } else {
            const long type = v.kind == lyr::core::Value::Kind::symbol ? kSymbolType : v.type;
            char line[64];
            std::snprintf(line, sizeof line, "Invalid atom type : (%ld)", type);
            reporter_(line);
        }
    }
}

// Takes storage for a list of `size` elements; the old values are not kept.
bool Rlg::resize(int size) {
    allocator_.release(values_);
    allocator_.release(integers_);
    values_ = static_cast<float*>(allocator_.allocate(static_cast<std::size_t>(size) * sizeof(float)));
    integers_ = static_cast<int32_t*>(allocator_.allocate(static_cast<std::size_t>(size) * sizeof(int32_t)));
    if (!values_ || !integers_) {
        allocator_.release(values_);
        allocator_.release(integers_);
        values_ = nullptr;
        integers_ = nullptr;
        count_ = 0;
        char line[96];
        std::snprintf(line, sizeof line, "lyr.rlg :Not enough memory for a list of %ld", static_cast<long>(size));
        reporter_(line);
        return false;
    }
    count_ = size;
    return true;
}

// Draws every element in order, one random number each, after swapping an
// inverted pair of bounds in place (the swap stays for later draws).
void Rlg::draw() {
    for (int i = 0; i < count_; ++i) {
        if (mins_[i] > maxs_[i]) std::swap(mins_[i], maxs_[i]);
        values_[i] = rlg_draw_value(source_.next(), mins_[i], maxs_[i]);
    }
}

bool Rlg::bang() {
    if (size_ != count_ && !resize(size_)) return false;
    draw();
    integers_out_ = mode_ == 0;
    if (integers_out_)
        for (int i = 0; i < count_; ++i) integers_[i] = rlg_truncate(values_[i]);
    return true;
}

}  // namespace lyr::rlg
