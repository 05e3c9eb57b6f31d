// Values as every core takes them from any host: a tagged number, symbol or
// other value, and a read-only view of a host's own array of them, read in
// place so that no message path copies or allocates to hand a list over.
#pragma once

#include <cstddef>

namespace lyr::core {

struct Value {
    enum class Kind : unsigned char { integer, real, symbol, other };
    Kind kind = Kind::other;
    double number = 0.0;         // integer and real
    const char* name = nullptr;  // symbol
    long type = 0;               // other: the host's type code

    bool numeric() const { return kind == Kind::integer || kind == Kind::real; }

    static constexpr Value integer(double v) { return {Kind::integer, v, nullptr, 0}; }
    static constexpr Value real(double v) { return {Kind::real, v, nullptr, 0}; }
    static constexpr Value symbol(const char* s) { return {Kind::symbol, 0.0, s, 0}; }
    static constexpr Value unknown(long t) { return {Kind::other, 0.0, nullptr, t}; }
};

// `count` items of `stride` bytes from `data`, each turned into a Value by
// `read`. A host passes its atom array and its atom reader; a test or the
// Python module an array of its own.
struct Values {
    const void* data = nullptr;
    std::size_t count = 0;
    std::size_t stride = 0;
    Value (*read)(const void* item) = nullptr;

    std::size_t size() const { return count; }
    bool empty() const { return count == 0; }
    Value operator[](std::size_t i) const { return read(static_cast<const char*>(data) + i * stride); }
    // The items after the first.
    Values tail() const {
        if (count == 0) return *this;
        return {static_cast<const char*>(data) + stride, count - 1, stride, read};
    }
};

}  // namespace lyr::core
