// lyr.rlg's behaviour: per-element minima and maxima and how numbers and lists
// set them, the random source, the draw on "bang", the last list and its
// conversion to integers or floats. No host type: lists come in as Values,
// results go out as spans.
#pragma once

#include <cstdint>
#include <span>

#include "core_support.h"
#include "values.h"

namespace lyr::rlg {

constexpr int kCapacity = 256;     // elements of the bound arrays; the largest list
constexpr int kRandomMax = 32767;  // largest value of the random source, divisor of the draw

struct Settings {
    int64_t size = 10;  // length of the next list, clamped to 1..256
    int64_t mode = 0;   // 0 integers, any other value floats
    int64_t seed = 0;   // 0 seeds from the time of day; any other value repeats its sequence
};

// Which bounds a number or a list sets: inlet 1's minima or inlet 2's maxima.
enum class Bounds { minima, maxima };

class Rlg {
public:
    explicit Rlg(const Settings& settings = {}, const lyr::core::Allocator& allocator = {},
                 const lyr::core::Reporter& reporter = {});
    ~Rlg();
    Rlg(const Rlg&) = delete;
    Rlg& operator=(const Rlg&) = delete;

    // Every element of the bounds takes the number (held as a 32-bit float).
    void take_number(Bounds bounds, double value);
    // A list stretched or thinned to the current size: element i takes item
    // floor(i * n / size) of the n given; elements from size on keep theirs.
    // An item that is not a number leaves its element and is reported once per
    // element it fills. An empty list changes nothing.
    void take_list(Bounds bounds, const lyr::core::Values& list);
    // Draws a list of `size` elements. False (with a console line) when its
    // storage cannot be had: then there is no list until a bang that can.
    bool bang();
    // Reseeds the source: 0 from the time of day, any other value (clamped to
    // 32 bits) reproducibly.
    void seed(int64_t value);

    // The last list: its numbers, and when it was drawn in integer mode the
    // same truncated toward zero.
    int count() const { return count_; }
    bool integers_out() const { return integers_out_; }
    std::span<const float> values() const { return {values_, static_cast<std::size_t>(count_)}; }
    std::span<const int32_t> integers() const { return {integers_, static_cast<std::size_t>(count_)}; }
    // All 256 bounds of each kind, as the next draw takes them.
    std::span<const float> minima() const { return mins_; }
    std::span<const float> maxima() const { return maxs_; }

    void set_size(int64_t size);
    int32_t size() const { return size_; }
    void set_mode(int64_t mode);
    int32_t mode() const { return mode_; }

private:
    // Integers uniformly from 0 to 32767 (the top 15 bits of PCG32).
    class RandomSource {
    public:
        void seed(int64_t value);
        int next();

    private:
        void seed_state(uint64_t value);
        uint64_t state_ = 0;
        uint64_t increment_ = 1;
    };

    bool resize(int size);
    void draw();

    lyr::core::Allocator allocator_;
    lyr::core::Reporter reporter_;
    RandomSource source_;
    float mins_[kCapacity];
    float maxs_[kCapacity];
    float* values_ = nullptr;      // the last draw, count_ values
    int32_t* integers_ = nullptr;  // the same truncated, count_ values
    int32_t count_ = 0;            // length of the last list; 0 until the first bang
    int32_t size_ = 10;
    int32_t mode_ = 0;
    bool integers_out_ = true;
};

}  // namespace lyr::rlg
