// The input path of the element-wise cores (lyr.average, lyr.smooth). Ints,
// floats and lists form one stream per input kind and, for lists, per length:
// a change of kind or length restarts the stream, and a change of length also
// gives the object fresh arrays. An int or float enters in single precision,
// as the float atom that carries it through the object holds it. The stream
// counts the inputs it has taken since it restarted; while that count is 0
// there is no result to send again.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "core_support.h"
#include "values.h"

namespace lyr::core {

// One element of an input: a number, or something else, which the
// element-wise objects skip.
struct Element {
    double value = 0.0;
    bool numeric = false;
};

class ElementStream {
public:
    // The longest list a stream takes: a list's count is 16-bit; elements
    // beyond it are not read.
    static constexpr int max_length = 32767;

    // What an input did to the stream.
    enum class Entry : unsigned char {
        dropped,  // no memory for its length: the console line is posted and the stream is as it was
        entered,  // its elements are in input(); the object's arrays stay
        renewed,  // the same, with fresh zero-filled arrays for a new length
    };

    // Every length holds `doubles_per_element` doubles per element for the
    // object (doubles()) and `companion_bytes` bytes per element for its
    // caller (companion()), in one block with the incoming elements, so that
    // a new length gets all of them or none.
    ElementStream(const char* class_name, std::size_t doubles_per_element, std::size_t companion_bytes,
                  const Allocator& allocator, const Reporter& reporter)
        : class_name_(class_name),
          doubles_per_element_(doubles_per_element),
          companion_bytes_(companion_bytes),
          allocator_(allocator),
          reporter_(reporter) {}
    ~ElementStream() { allocator_.release(block_); }
    ElementStream(const ElementStream&) = delete;
    ElementStream& operator=(const ElementStream&) = delete;

    Entry enter_int(int64_t n) { return enter_number(Kind::integer, static_cast<float>(static_cast<double>(n))); }
    Entry enter_float(double f) { return enter_number(Kind::real, static_cast<float>(f)); }
    // Integers exactly, reals as given; anything else becomes a skipped element.
    Entry enter_list(Values list) {
        const int n = static_cast<int>(std::min<std::size_t>(list.size(), max_length));
        const Entry entry = enter(Kind::list, n);
        if (entry == Entry::dropped) return entry;
        for (int i = 0; i < n; ++i) {
            const Value v = list[static_cast<std::size_t>(i)];
            input_[i] = v.numeric() ? Element{v.number, true} : Element{};
        }
        return entry;
    }

    // A list of plain numbers (a caller without atoms: the Python module, a benchmark).
    Entry enter_list(std::span<const double> numbers) {
        const int n = static_cast<int>(std::min<std::size_t>(numbers.size(), max_length));
        const Entry entry = enter(Kind::list, n);
        if (entry == Entry::dropped) return entry;
        for (int i = 0; i < n; ++i) input_[i] = {numbers[static_cast<std::size_t>(i)], true};
        return entry;
    }

    // Counts an input the object has taken, up to `most`.
    void count_input(int32_t most) { count_ = count_ < most ? count_ + 1 : most; }
    // "clear": the next input starts the stream afresh.
    void restart() { count_ = 0; }
    // Inputs taken since the stream restarted, before the one being taken.
    int32_t held() const { return count_; }
    bool has_result() const { return count_ != 0; }

    int length() const { return length_; }
    const Element* input() const { return input_; }
    double* doubles() const { return doubles_; }
    void* companion() const { return companion_; }

private:
    enum class Kind : char { none = 0, integer = 'i', real = 'f', list = 'l' };

    Entry enter_number(Kind kind, float value) {
        const Entry entry = enter(kind, 1);
        if (entry != Entry::dropped) input_[0] = {value, true};
        return entry;
    }

    Entry enter(Kind kind, int n) {
        Entry entry = Entry::entered;
        if (n != length_) [[unlikely]] {
            if (!renew(n)) return Entry::dropped;
            entry = Entry::renewed;
        }
        if (kind_ != kind) count_ = 0;
        kind_ = kind;
        return entry;
    }

    // Arrays for n elements (none for 0), taken before the old ones go, so
    // that a failure leaves the stream as it was (and posts the console line).
    bool renew(int n);

    const char* class_name_;
    std::size_t doubles_per_element_;
    std::size_t companion_bytes_;
    Allocator allocator_;
    Reporter reporter_;
    void* block_ = nullptr;
    double* doubles_ = nullptr;
    Element* input_ = nullptr;
    void* companion_ = nullptr;
    int length_ = 0;
    int32_t count_ = 0;
    Kind kind_ = Kind::none;
};

}  // namespace lyr::core
