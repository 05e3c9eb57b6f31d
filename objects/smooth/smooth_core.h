// Exponential smoothing, element by element: each input moves every smoothed
// value the fraction 2 / (size + 1) of the way towards it. Plain numbers and
// arrays; no host.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "core_support.h"
#include "element_stream.h"
#include "values.h"

namespace lyr::smooth {

struct Settings {
    int64_t size = 10;                // smoothing length, held to 1 to 2^31 - 1
    std::size_t companion_bytes = 0;  // kept per element for the caller beside the result (its outgoing atoms)
};

// lyr.smooth's whole behaviour. Every int, float or list is one input of its
// stream (see element_stream.h): the first input of a stream seeds the
// smoothed values and is the result unchanged; every later one moves them
// towards itself.
class Smooth {
public:
    explicit Smooth(const Settings& settings = {}, const lyr::core::Allocator& allocator = {},
                    const lyr::core::Reporter& reporter = {});
    ~Smooth() = default;
    Smooth(const Smooth&) = delete;
    Smooth& operator=(const Smooth&) = delete;

    // An input. False when it was dropped for want of memory: the console line
    // is posted and the object is as it was.
    bool take_int(int64_t n);
    bool take_float(double f);
    bool take_list(lyr::core::Values list);
    // A list of plain numbers, every element numeric.
    bool take_list(std::span<const double> numbers);
    // "bang": true when there is a last result to send again.
    bool bang() const { return has_result(); }
    // "clear": the next input seeds the smoothed values afresh.
    void clear() { stream_.restart(); }

    // The smoothed value of every element. An element that was skipped keeps
    // the value it had (0 while no number has reached it).
    std::span<const double> result() const;
    bool has_result() const { return stream_.has_result(); }
    // Settings::companion_bytes for each element of the result.
    void* companion() const { return stream_.companion(); }

    // The full value, held to 1 to 2^31 - 1 before it is stored (never
    // narrowed first); the new fraction applies from the next input.
    void set_size(int64_t size);
    int32_t size() const { return size_; }

private:
    bool take(lyr::core::ElementStream::Entry entry);
    // One step for every numeric input element: the first input of a stream
    // sets the smoothed value, later ones move it by the fraction towards the
    // input. Skipped elements keep their smoothed value.
    void step();

    lyr::core::ElementStream stream_;
    int32_t size_ = 10;
    double fraction_ = 2.0 / 11.0;  // of the way a step moves: 2 / (size + 1)
};

}  // namespace lyr::smooth
