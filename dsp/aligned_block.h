// Several arrays in one block from an allocator, each on a 64-byte boundary:
// the alignment a shared transform plan was made for (FFTW's SIMD codelets
// need at least the planning arrays' alignment). The block is asked of the
// allocator with room to align its start; no aligned allocation call is
// needed (the mingw runtime has no std::aligned_alloc).
#pragma once

#include <cstddef>
#include <cstdint>

namespace lyr::dsp {

inline constexpr std::size_t kBlockAlignment = 64;

class BlockLayout {
public:
    // Places an array of `bytes` after those placed before; its offset from
    // the aligned start of the block.
    std::size_t place(std::size_t bytes) {
        const std::size_t at = end_;
        end_ = round_up(end_ + bytes);
        return at;
    }
    // Bytes of the arrays from the aligned start.
    std::size_t bytes() const { return end_; }
    // Bytes to ask of the allocator.
    std::size_t block_bytes() const { return end_ + kBlockAlignment - 1; }

    // The aligned start inside a block of block_bytes() bytes.
    static std::byte* start(void* block) {
        const auto address = reinterpret_cast<std::uintptr_t>(block);
        return static_cast<std::byte*>(block) + (round_up(address) - address);
    }
    template <class T>
    static T* at(std::byte* start, std::size_t offset) {
        return reinterpret_cast<T*>(start + offset);
    }

private:
    static constexpr std::uintptr_t round_up(std::uintptr_t n) {
        return (n + kBlockAlignment - 1) & ~std::uintptr_t{kBlockAlignment - 1};
    }
    std::size_t end_ = 0;
};

}  // namespace lyr::dsp
