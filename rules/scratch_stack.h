// Room for values that live as long as a call, taken and given back in stack
// order: nested messages (a handler whose outlet reaches another handler) each
// get their own. Blocks are kept once made and never move, so once the longest
// message and the deepest nesting have been seen nothing more is allocated.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

namespace lyr::rules {

template <typename T>
class ScratchStack {
public:
    // `count` elements, valid until the matching release().
    T* take(std::size_t count) {
        for (; current_ < blocks_.size(); ++current_) {
            Block& b = blocks_[current_];
            if (b.size - b.used >= count) {
                T* p = b.data.get() + b.used;
                b.used += count;
                return p;
            }
        }
        const std::size_t size = std::max({count, std::size_t{256}, blocks_.empty() ? 0 : 2 * blocks_.back().size});
        blocks_.push_back({std::make_unique<T[]>(size), size, count});
        current_ = blocks_.size() - 1;
        return blocks_.back().data.get();
    }

    // Gives back the last `count` elements taken.
    void release(std::size_t count) {
        blocks_[current_].used -= count;
        while (current_ > 0 && blocks_[current_].used == 0) --current_;
    }

private:
    struct Block {
        std::unique_ptr<T[]> data;
        std::size_t size = 0;
        std::size_t used = 0;
    };
    std::vector<Block> blocks_;
    std::size_t current_ = 0;
};

// A copy of `count` elements on a scratch stack for the life of this value.
template <typename T>
class ScratchCopy {
public:
    ScratchCopy(ScratchStack<T>& stack, const T* from, std::size_t count)
        : stack_(stack), count_(count), data_(count ? stack.take(count) : nullptr) {
        if (count) std::copy(from, from + count, data_);
    }
    ScratchCopy(ScratchStack<T>& stack, std::size_t count)
        : stack_(stack), count_(count), data_(count ? stack.take(count) : nullptr) {}
    ~ScratchCopy() {
        if (count_) stack_.release(count_);
    }
    ScratchCopy(const ScratchCopy&) = delete;
    ScratchCopy& operator=(const ScratchCopy&) = delete;
    T* data() const { return data_; }

private:
    ScratchStack<T>& stack_;
    std::size_t count_;
    T* data_;
};

}  // namespace lyr::rules
