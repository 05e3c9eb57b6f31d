// The window and the four means, without the host. The core moves row
// pointers; a plain shift register that moves values, written here from the
// description of the object, is the reference it must match bit for bit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "average_core.h"

namespace {

namespace avg = lyr::average;
using lyr::core::Element;

// The shift register: 256 rows of n values, row 0 newest, values moved on every push.
struct ShiftRegister {
    std::vector<std::vector<double>> rows;
    int32_t count = 0;

    explicit ShiftRegister(int n) : rows(avg::capacity, std::vector<double>(static_cast<size_t>(n), 0.0)) {}

    std::vector<double> input(const std::vector<Element>& in, int32_t size, int32_t mode) {
        const int n = static_cast<int>(in.size());
        const int w = count < size ? count + 1 : size;
        for (int i = 0; i < n; ++i) {
            if (!in[i].numeric) continue;
            for (int j = size - 1; j >= 1; --j) rows[j][i] = rows[j - 1][i];
            rows[0][i] = in[i].value;
        }
        std::vector<double> out(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            double s = mode == avg::geometric ? 1.0 : 0.0;
            for (int j = 0; j < w; ++j) {
                const double v = rows[j][i];
                switch (mode) {
                    case avg::geometric: s = std::pow(v, 1.0 / w) * s; break;
                    case avg::harmonic: s = 1.0 / v + s; break;
                    case avg::quadratic: s = v * v + s; break;
                    default: s = s + v; break;
                }
            }
            switch (mode) {
                case avg::geometric: out[i] = s; break;
                case avg::harmonic: out[i] = w / s; break;
                case avg::quadratic: out[i] = std::pow(s / w, 0.5); break;
                default: out[i] = s / w; break;
            }
        }
        count = count < size ? count + 1 : size;
        return out;
    }
};

// An input list as a core reads it: a number, or a symbol where an element is skipped.
lyr::core::Values list_of(const std::vector<Element>& in) {
    return {in.data(), in.size(), sizeof(Element), [](const void* item) {
                const auto* e = static_cast<const Element*>(item);
                return e->numeric ? lyr::core::Value::real(e->value) : lyr::core::Value::symbol("x");
            }};
}

// The core through its public life: lists of one length, with the size and
// mode in force set before each input, as the binding hands them over.
struct Window {
    avg::Average core;

    explicit Window(std::size_t companion_bytes = 0) : core({.companion_bytes = companion_bytes}) {}

    std::vector<double> input(const std::vector<Element>& in, int64_t size, int64_t mode) {
        core.set_size(size);
        core.set_mode(mode);
        EXPECT_TRUE(core.take_list(list_of(in)));
        const auto result = core.result();
        return {result.begin(), result.end()};
    }
};

bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

std::vector<Element> numbers(std::initializer_list<double> values) {
    std::vector<Element> in;
    for (double v : values) in.push_back({v, true});
    return in;
}

double mean_of(std::initializer_list<double> values, int32_t mode) {
    Window w;
    double last = 0;
    for (double v : values) last = w.input(numbers({v}), avg::capacity, mode)[0];
    return last;
}

TEST(AverageCore, WorkedMeans) {
    EXPECT_EQ(mean_of({1, 2, 3}, avg::arithmetic), 2.0);
    EXPECT_DOUBLE_EQ(mean_of({2, 8}, avg::geometric), 4.0);
    EXPECT_TRUE(std::isnan(mean_of({2, -8}, avg::geometric)));
    EXPECT_TRUE(std::isnan(mean_of({-2, 8, 3}, avg::geometric)));
    EXPECT_EQ(mean_of({-2}, avg::geometric), -2.0);  // one value: itself
    EXPECT_EQ(mean_of({5, 0}, avg::geometric), 0.0);
    EXPECT_EQ(mean_of({1, 0}, avg::harmonic), 0.0);
    EXPECT_EQ(mean_of({2, -2}, avg::harmonic), std::numeric_limits<double>::infinity());
    EXPECT_EQ(mean_of({3, 6}, avg::harmonic), 4.0);
    EXPECT_DOUBLE_EQ(mean_of({3, 4}, avg::quadratic), std::sqrt(12.5));
    EXPECT_EQ(mean_of({-7}, avg::quadratic), 7.0);
}

TEST(AverageCore, WindowFollowsSizeAndCount) {
    // Ten inputs at size 10, then the window shrinks to 3 or grows by one an input towards 20.
    Window shrink, grow;
    for (int v = 1; v <= 10; ++v) {
        shrink.input(numbers({double(v)}), 10, avg::arithmetic);
        grow.input(numbers({double(v)}), 10, avg::arithmetic);
    }
    EXPECT_EQ(shrink.input(numbers({11}), 3, avg::arithmetic)[0], 10.0);  // 9 10 11
    EXPECT_EQ(shrink.input(numbers({12}), 3, avg::arithmetic)[0], 11.0);  // 10 11 12: the window stays at 3
    for (int v = 11; v <= 25; ++v) {
        const int w = std::min(v, 20);  // values held: v - w + 1 .. v
        EXPECT_EQ(grow.input(numbers({double(v)}), 20, avg::arithmetic)[0], (2.0 * v - w + 1) / 2) << v;
    }
}

TEST(AverageCore, MatchesShiftRegisterBitForBit) {
    // Random streams with skipped elements, changes of size in both directions,
    // changes of mode and restarts, on a few list lengths.
    std::mt19937 rng(20240611);
    std::uniform_real_distribution<double> value(-3.0, 50.0);
    std::uniform_int_distribution<int> percent(0, 99);
    for (int n : {1, 3, 16}) {
        ShiftRegister ref(n);
        Window core;
        int32_t size = 10, mode = avg::arithmetic;
        for (int step = 0; step < 3000; ++step) {
            const int r = percent(rng);
            if (r < 4) size = std::uniform_int_distribution<int>(1, 256)(rng);
            else if (r < 8) size = std::uniform_int_distribution<int>(1, 12)(rng);
            else if (r < 12) mode = std::uniform_int_distribution<int>(0, 3)(rng);
            else if (r < 13) {  // "clear"
                ref.count = 0;
                core.core.clear();
            }
            std::vector<Element> in(static_cast<size_t>(n));
            for (auto& e : in) e = percent(rng) < 10 ? Element{} : Element{value(rng), true};
            const auto want = ref.input(in, size, mode);
            const auto got = core.input(in, size, mode);
            for (int i = 0; i < n; ++i)
                ASSERT_TRUE(same_bits(want[i], got[i]))
                    << "n " << n << " step " << step << " element " << i << ": " << want[i] << " vs " << got[i];
        }
    }
}

TEST(AverageCore, UnwrittenValuesAreZero) {
    // A skipped element of a fresh history averages zeros: 0 in every kind.
    for (int32_t mode : {avg::arithmetic, avg::geometric, avg::harmonic, avg::quadratic}) {
        Window w;
        std::vector<Element> in = {{}, {4.0, true}};
        auto out = w.input(in, 10, mode);
        EXPECT_EQ(out[0], 0.0) << mode;
        EXPECT_EQ(out[1], 4.0) << mode;
        out = w.input(in, 10, mode);
        EXPECT_EQ(out[0], 0.0) << mode;
    }
}

TEST(AverageCore, SettingsAreHeldOnTheirFullValue) {
    // Held to 1 to 256 and 0 to 3 as the host's clip filters hold them, on
    // the whole 64-bit value: 2^32 + 1 is far above 256, not 1.
    avg::Average core;
    EXPECT_EQ(core.size(), 10);
    EXPECT_EQ(core.mode(), avg::arithmetic);
    const std::pair<int64_t, int32_t> sizes[] = {{0, 1},           {-5, 1},        {300, 256}, {4294967297, 256},
                                                 {INT64_MAX, 256}, {INT64_MIN, 1}, {7, 7}};
    for (const auto& [given, held] : sizes) {
        core.set_size(given);
        EXPECT_EQ(core.size(), held) << given;
    }
    const std::pair<int64_t, int32_t> modes[] = {{99, 3}, {-2, 0}, {4294967296, 3}, {INT64_MIN, 0}, {2, 2}};
    for (const auto& [given, held] : modes) {
        core.set_mode(given);
        EXPECT_EQ(core.mode(), held) << given;
    }

    Window w;
    for (int v = 0; v < 300; ++v) w.input(numbers({1}), 100000, avg::arithmetic);
    EXPECT_EQ(w.input(numbers({1}), 100000, avg::arithmetic)[0], 1.0);
    EXPECT_EQ(w.input(numbers({-6}), 0, 99)[0], 6.0);  // size 1, quadratic
}

// The stream: a change of kind or length restarts the window, "clear" too;
// ints and floats enter in single precision; "bang" has a result to repeat
// once an input has been taken and until the stream restarts.
TEST(AverageCore, StreamRules) {
    avg::Average core;
    auto last = [&core] { return core.result().empty() ? -12345.0 : core.result().back(); };
    EXPECT_FALSE(core.bang());
    EXPECT_TRUE(core.take_int(4));
    EXPECT_TRUE(core.bang());
    EXPECT_TRUE(core.take_int(6));
    EXPECT_EQ(last(), 5.0);
    EXPECT_TRUE(core.take_float(1.5));  // a float restarts
    EXPECT_EQ(last(), 1.5);
    EXPECT_TRUE(core.take_list(list_of(numbers({9}))));  // a one-element list restarts
    EXPECT_EQ(last(), 9.0);
    EXPECT_TRUE(core.take_list(list_of(numbers({1, 2}))));  // another length restarts
    EXPECT_TRUE(core.take_list(list_of(numbers({3, 4}))));
    EXPECT_EQ(std::vector<double>(core.result().begin(), core.result().end()), (std::vector<double>{2, 3}));
    core.clear();
    EXPECT_FALSE(core.bang());
    EXPECT_TRUE(core.take_list(list_of(numbers({7, 8}))));
    EXPECT_EQ(std::vector<double>(core.result().begin(), core.result().end()), (std::vector<double>{7, 8}));

    avg::Average ints, lists, numbers_only;
    for (int64_t v : {16777217, 1}) {
        ints.take_int(v);
        lists.take_list(list_of(numbers({static_cast<double>(v)})));
        const double plain[] = {static_cast<double>(v)};
        numbers_only.take_list(std::span<const double>(plain));
    }
    EXPECT_EQ(ints.result()[0], 8388608.5);  // from 16777216: 16777217 in single precision
    EXPECT_EQ(lists.result()[0], 8388609.0);
    EXPECT_EQ(numbers_only.result()[0], 8388609.0);  // plain numbers are the same list
    ints.take_float(0.1);
    EXPECT_EQ(ints.result()[0], static_cast<double>(0.1f));

    // An empty list is a stream of its own, with an empty result.
    EXPECT_TRUE(core.take_list(list_of({})));
    EXPECT_TRUE(core.result().empty());
    EXPECT_TRUE(core.bang());
}

struct FailingAllocator {
    static inline int calls = 0;
    static lyr::core::Allocator make() {
        lyr::core::Allocator a;
        a.allocate = [](std::size_t) -> void* {
            ++calls;
            return nullptr;
        };
        return a;
    }
};

TEST(AverageCore, AllocationFailureReportsAndDropsTheInput) {
    std::vector<std::string> lines;
    lyr::core::Reporter report{[](void* c, const char* t) { static_cast<std::vector<std::string>*>(c)->push_back(t); },
                               &lines};
    avg::Average failing({}, FailingAllocator::make(), report);
    EXPECT_FALSE(failing.take_list(list_of(numbers({1, 2, 3}))));
    EXPECT_FALSE(failing.take_float(2.5));
    EXPECT_EQ(FailingAllocator::calls, 2);
    EXPECT_TRUE(failing.result().empty());
    EXPECT_FALSE(failing.bang());
    EXPECT_EQ(lines, (std::vector<std::string>{"lyr.average :Out of memory for 3 elements, input dropped",
                                               "lyr.average :Out of memory for 1 element, input dropped"}));
    // No elements needs no memory at all.
    EXPECT_TRUE(failing.take_list(list_of({})));
    EXPECT_EQ(FailingAllocator::calls, 2);
}

TEST(AverageCore, CompanionIsZeroFilledAlignedAndApart) {
    Window w(16);
    // Skipped elements of fresh rows average zeros; the companion is the caller's, zero-filled.
    const auto out = w.input({{}, {}, {}, {}, {}}, 10, avg::arithmetic);
    EXPECT_EQ(out, (std::vector<double>(5, 0.0)));
    const auto* companion = static_cast<const unsigned char*>(w.core.companion());
    ASSERT_NE(companion, nullptr);
    for (int b = 0; b < 5 * 16; ++b) EXPECT_EQ(companion[b], 0);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(companion) % alignof(std::max_align_t), 0u);
    const auto* result = reinterpret_cast<const unsigned char*>(w.core.result().data());
    EXPECT_TRUE(companion >= result + 5 * sizeof(double) || companion + 5 * 16 <= result);
}

}  // namespace
