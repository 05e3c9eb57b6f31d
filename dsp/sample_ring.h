// The last `size` samples of a signal, as floats, in a ring. Overlapped
// frames all transform the last window of the same signal, so one history
// serves them all; floats are enough, since widening a float to double is
// exact.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace lyr::dsp {

class SampleRing {
public:
    static constexpr std::size_t bytes(int32_t size) { return sizeof(float) * static_cast<std::size_t>(size); }

    // Over `storage` of bytes(size) bytes, cleared: the signal before the
    // first sample is silence.
    void attach(float* storage, int32_t size) {
        data_ = storage;
        size_ = size;
        next_ = 0;
        std::fill_n(data_, size_, 0.0f);
    }

    // Appends n samples (any number; only the last `size` stay).
    void write(const float* samples, int32_t n) {
        if (n > size_) {
            samples += n - size_;
            n = size_;
        }
        const int32_t first = std::min(n, size_ - next_);
        std::copy_n(samples, first, data_ + next_);
        std::copy_n(samples + first, n - first, data_);
        next_ += n;
        if (next_ >= size_) next_ -= size_;
    }

    // The last `size` samples, oldest first, widened to double.
    void window(double* out) const {
        const int32_t older = size_ - next_;
        for (int32_t k = 0; k < older; ++k) out[k] = static_cast<double>(data_[next_ + k]);
        for (int32_t k = 0; k < next_; ++k) out[older + k] = static_cast<double>(data_[k]);
    }

    int32_t size() const { return size_; }

private:
    float* data_ = nullptr;
    int32_t size_ = 0;
    int32_t next_ = 0;  // where the next sample goes; the oldest sample stands there
};

}  // namespace lyr::dsp
