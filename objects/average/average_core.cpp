/*
 * Keeps a sliding window of recent inputs for each element and computes one of four means over it.
 * Every entry from the element stream goes through take. A renewed entry re-lays the history rows
 * and the mean row over the stream's doubles. push then rotates the rows so the newest input sits
 * in row 0, compute_means averages the first w rows element by element into mean_, and advance
 * reports the input to the stream. result exposes mean_ until the next input overwrites it.
 */
#include "average_core.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace lyr::average {

using Entry = lyr::core::ElementStream::Entry;

Average::Average(const Settings& settings, const lyr::core::Allocator& allocator, const lyr::core::Reporter& reporter)
    : stream_("lyr.average", capacity + 1, settings.companion_bytes, allocator, reporter) {
    set_size(settings.size);
    set_mode(settings.mode);
}

bool Average::take_int(int64_t n) { return take(stream_.enter_int(n)); }

bool Average::take_float(double f) { return take(stream_.enter_float(f)); }

bool Average::take_list(lyr::core::Values list) { return take(stream_.enter_list(list)); }

bool Average::take_list(std::span<const double> numbers) { return take(stream_.enter_list(numbers)); }

std::span<const double> Average::result() const {
    // Empty until a renewed entry has given the means storage.
    return {mean_, static_cast<std::size_t>(mean_ ? stream_.length() : 0)};
}

// Out-of-range sizes are pulled in: 0 becomes 1, and anything above capacity becomes capacity.
void Average::set_size(int64_t size) { size_ = static_cast<int32_t>(std::clamp<int64_t>(size, 1, capacity)); }

void Average::set_mode(int64_t mode) { mode_ = static_cast<int32_t>(std::clamp<int64_t>(mode, arithmetic, quadratic)); }

bool Average::take(Entry entry) {
    // A dropped entry leaves rows, means and count untouched and reports nothing to send.
    if (entry == Entry::dropped) return false;
    if (entry == Entry::renewed) {
        // The rows and then the means, in the stream's doubles.
        const auto n = static_cast<std::size_t>(stream_.length());
        double* first = stream_.doubles();
        // The buffer can have a new address or a new length n, so every pointer is rebuilt: row k
        // starts at k * n and the means at capacity * n.
        for (int k = 0; k < capacity; ++k) row_[k] = first ? first + static_cast<std::size_t>(k) * n : nullptr;
        mean_ = first ? first + capacity * n : nullptr;
    }
    // Measured before advance counts this input; window adds the input itself.
    const int w = window();
    push();
    compute_means(w);
    advance();
    return true;
}

int Average::window() const {
    const int32_t count = stream_.held();
    // Before the window fills, the input being taken counts as well. With size 4, held 0 gives 1,
    // held 2 gives 3 and held 6 gives 4.
    return count < size_ ? std::max<int32_t>(count, 0) + 1 : size_;
}

void Average::advance() { stream_.count_input(size_); }

void Average::push() {
    const int n = stream_.length();
    const int s = size_;
    // Rows 0 to s - 2 move down one place and the oldest row of the window
    // comes back as row 0, to be overwritten.
    double* recycled = row_[s - 1];
    // With s equal to 3, rows A B C become C A B.
    std::memmove(&row_[1], &row_[0], static_cast<std::size_t>(s - 1) * sizeof(double*));
    row_[0] = recycled;
    const lyr::core::Element* in = stream_.input();
    for (int i = 0; i < n; ++i) {
        if (in[i].numeric) {
            row_[0][i] = in[i].value;
            continue;
        }
        // A skipped column keeps its values where they were: undo the move
        // for this column alone.
        const double kept = row_[0][i];
        // Shifting back turns this column's C A B into A B C again, so a non-numeric element keeps
        // its history.
        for (int k = 0; k + 1 < s; ++k) row_[k][i] = row_[k + 1][i];
        row_[s - 1][i] = kept;
    }
}

void Average::compute_means(int w) {
    const int n = stream_.length();
    double* acc = mean_;
    const double wd = static_cast<double>(w);
    // Each loop runs over the elements for one row at a time, so every
    // element still accumulates its own values newest first.
    switch (mode_) {
        case geometric: {
            // Each value's w-th root is taken before multiplying, so the running product stays
            // near the values' own size. For example, 2 and 8 with w 2 give sqrt 2 times sqrt 8,
            // which is 4.
            const double root = 1.0 / wd;
            for (int i = 0; i < n; ++i) acc[i] = 1.0;
            for (int k = 0; k < w; ++k) {
                const double* v = row_[k];
                for (int i = 0; i < n; ++i) acc[i] = std::pow(v[i], root) * acc[i];
            }
            break;
        }
        case harmonic:
            for (int i = 0; i < n; ++i) acc[i] = 0.0;
            for (int k = 0; k < w; ++k) {
                const double* v = row_[k];
                for (int i = 0; i < n; ++i) acc[i] = 1.0 / v[i] + acc[i];
            }
            // For example, 1, 2 and 4 give 3 / 1.75, about 1.714.
            for (int i = 0; i < n; ++i) acc[i] = wd / acc[i];
            break;
        case quadratic:
            for (int i = 0; i < n; ++i) acc[i] = 0.0;
            for (int k = 0; k < w; ++k) {
                const double* v = row_[k];
                for (int i = 0; i < n; ++i) acc[i] = v[i] * v[i] + acc[i];
            }
            // Root of the mean square: 3 and 4 give sqrt(12.5), about 3.536.
            for (int i = 0; i < n; ++i) acc[i] = std::pow(acc[i] / wd, 0.5);
            break;
        // The arithmetic mean; set_mode's clamp leaves no other mode to arrive here.
        default:
            for (int i = 0; i < n; ++i) acc[i] = 0.0;
            for (int k = 0; k < w; ++k) {
                const double* v = row_[k];
                for (int i = 0; i < n; ++i) acc[i] = acc[i] + v[i];
            }
            for (int i = 0; i < n; ++i) acc[i] = acc[i] / wd;
            break;
    }
}

}  // namespace lyr::average
