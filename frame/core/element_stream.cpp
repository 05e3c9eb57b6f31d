/*
 * Gives an element stream fresh arrays for a new length: one zero-filled block that holds the
 * object's doubles, then the incoming elements, then the caller's companion bytes. The new block
 * is taken before the old one is released, so a failed allocation posts the console line and
 * leaves the arrays, length and count untouched.
 */
#include "element_stream.h"

#include <cstdio>
#include <cstring>

namespace lyr::core {

namespace {

// Arrays carved out of one zero-filled allocation. Reserve every array first,
// then allocate once and reach each array by the offset `reserve` gave.
class Block {
public:
    template <class T>
    std::size_t reserve(std::size_t count) {
        return reserve_bytes(count * sizeof(T), alignof(T));
    }

    std::size_t reserve_bytes(std::size_t bytes, std::size_t align = alignof(std::max_align_t)) {
        // Rounds up to the alignment: 24 bytes with alignment 16 become 32.
        bytes_ = (bytes_ + align - 1) / align * align;
        std::size_t offset = bytes_;
        bytes_ += bytes;
        return offset;
    }

    // The zero-filled block, or null when the allocator fails.
    void* allocate(const Allocator& allocator) const {
        void* block = allocator.allocate(bytes_);
        if (block) std::memset(block, 0, bytes_);
        return block;
    }

    template <class T>
    static T* at(void* block, std::size_t offset) {
        return reinterpret_cast<T*>(static_cast<char*>(block) + offset);
    }

private:
    std::size_t bytes_ = 0;
};

}  // namespace

bool ElementStream::renew(int n) {
    void* block = nullptr;
    std::size_t doubles = 0, input = 0, companion = 0;
    // A length of 0 takes no block, and the pointers become null, but the old block is still
    // released.
    if (n > 0) {
        const auto count = static_cast<std::size_t>(n);
        Block layout;
        doubles = layout.reserve<double>(doubles_per_element_ * count);
        input = layout.reserve<Element>(count);
        companion = layout.reserve_bytes(companion_bytes_ * count);
        block = layout.allocate(allocator_);
        if (!block) {
            char line[128];
            std::snprintf(line, sizeof line, "%s :Out of memory for %d element%s, input dropped", class_name_, n,
                          n == 1 ? "" : "s");
            reporter_(line);
            return false;
        }
    }
    // block_ is null before the first renewal; the Allocator contract has release accept null.
    allocator_.release(block_);
    block_ = block;
    doubles_ = block ? Block::at<double>(block, doubles) : nullptr;
    input_ = block ? Block::at<Element>(block, input) : nullptr;
    companion_ = block ? Block::at<char>(block, companion) : nullptr;
    length_ = n;
    // A new length starts with no result to send again.
    count_ = 0;
    return true;
}

}  // namespace lyr::core
