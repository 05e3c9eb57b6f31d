// Running means over a window of past inputs, element by element: the
// arithmetic, geometric, harmonic or quadratic mean of the newest values of
// every element. Plain numbers and arrays; no host.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "core_support.h"
#include "element_stream.h"
#include "values.h"

namespace lyr::average {

// Rows of the window, and the largest window length.
inline constexpr int capacity = 256;

enum Mode : int32_t { arithmetic = 0, geometric = 1, harmonic = 2, quadratic = 3 };

struct Settings {
    int64_t size = 10;                // window length, held to 1 to capacity
    int64_t mode = arithmetic;        // kind of mean, held to 0 to 3
    std::size_t companion_bytes = 0;  // kept per element for the caller beside the result (its outgoing atoms)
};

// lyr.average's whole behaviour. Every int, float or list is one input of its
// stream (see element_stream.h); its running mean, one value per element,
// becomes the result.
class Average {
public:
    explicit Average(const Settings& settings = {}, const lyr::core::Allocator& allocator = {},
                     const lyr::core::Reporter& reporter = {});
    ~Average() = default;
    Average(const Average&) = delete;
    Average& operator=(const Average&) = delete;

    // An input. False when it was dropped for want of memory: the console line
    // is posted and the object is as it was.
    bool take_int(int64_t n);
    bool take_float(double f);
    bool take_list(lyr::core::Values list);
    // A list of plain numbers, every element numeric.
    bool take_list(std::span<const double> numbers);
    // "bang": true when there is a last result to send again.
    bool bang() const { return has_result(); }
    // "clear": the window restarts at the next input.
    void clear() { stream_.restart(); }

    // The means of the last input, one per element.
    std::span<const double> result() const;
    bool has_result() const { return stream_.has_result(); }
    // Settings::companion_bytes for each element of the result.
    void* companion() const { return stream_.companion(); }

    // A new size applies from the next input: the history stays, and the
    // window follows the new length.
    void set_size(int64_t size);
    int32_t size() const { return size_; }
    // A new mode applies from the next input, to the values held.
    void set_mode(int64_t mode);
    int32_t mode() const { return mode_; }

private:
    bool take(lyr::core::ElementStream::Entry entry);
    // Number of newest values the mean of this input covers.
    int window() const;
    // Counts the input, up to the window length.
    void advance();
    // Shifts every column whose input element is numeric down one row within
    // the first `size` rows and writes the new value into row 0. A skipped
    // column is neither shifted nor written; rows from `size` on are not touched.
    void push();
    // The mean of the newest w values (rows 0 to w - 1) of every column, taken
    // from row 0 upward.
    void compute_means(int w);

    lyr::core::ElementStream stream_;
    // Row 0 holds the newest value of every element, row k the value from k
    // inputs earlier; column i (index i of every row) is the history of
    // element i. A push moves these pointers rather than the values.
    double* row_[capacity] = {};
    double* mean_ = nullptr;
    int32_t size_ = 10;
    int32_t mode_ = arithmetic;
};

}  // namespace lyr::average
