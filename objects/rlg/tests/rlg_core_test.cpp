// The rlg core on its own, through its public life: the random source, the
// draw, the bounds and how numbers and lists set them, the settings and the
// list storage.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "rlg_core.h"
#include "value_lists.h"

namespace {

using lyr::core::Value;
using lyr::rlg::Bounds;
using lyr::rlg::kCapacity;
using lyr::rlg::kRandomMax;
using lyr::rlg::Rlg;
using lyr::rlg::Settings;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

constexpr auto list_of = lyr::test::view;
using lyr::test::reals;

// Float lists of `size` elements from a source seeded with `seed`.
Rlg floats(int64_t seed, int64_t size = kCapacity) { return Rlg(Settings{size, 1, seed}); }

// The numbers of n bangs, one after another.
std::vector<float> draws(Rlg& r, int bangs) {
    std::vector<float> out;
    for (int i = 0; i < bangs; ++i) {
        EXPECT_TRUE(r.bang());
        out.insert(out.end(), r.values().begin(), r.values().end());
    }
    return out;
}

// Between 0 and 32767 the draw is the source's number itself.
TEST(RlgRandomSource, StaysInRangeAndReachesBothEnds) {
    Rlg r = floats(12345);
    r.take_number(Bounds::maxima, kRandomMax);
    int lowest = kRandomMax, highest = 0;
    for (int bang = 0; bang < 4000; ++bang) {
        ASSERT_TRUE(r.bang());
        for (float v : r.values()) {
            ASSERT_EQ(v, std::floor(v));
            ASSERT_GE(v, 0);
            ASSERT_LE(v, kRandomMax);
            lowest = std::min(lowest, static_cast<int>(v));
            highest = std::max(highest, static_cast<int>(v));
        }
    }
    EXPECT_EQ(lowest, 0);
    EXPECT_EQ(highest, kRandomMax);
}

TEST(RlgRandomSource, NumberedSeedsRepeatClockSeedsDiffer) {
    Rlg a = floats(7, 64), b = floats(7, 64), c = floats(8, 64);
    const auto sa = draws(a, 1);
    EXPECT_EQ(sa, draws(b, 1));
    EXPECT_NE(sa, draws(c, 1));
    a.seed(7);
    EXPECT_EQ(draws(a, 1), sa);
    // Negative seeds are seeds like any other.
    a.seed(-7);
    b.seed(-7);
    EXPECT_EQ(draws(a, 1), draws(b, 1));
    // Seeds past 32 bits are held at the ends of the range, not narrowed.
    for (const auto& [wide, held] : {std::pair<int64_t, int64_t>{int64_t{1} << 32, INT32_MAX},
                                     {(int64_t{1} << 32) + 7, INT32_MAX},
                                     {-(int64_t{1} << 40), INT32_MIN}}) {
        a.seed(wide);
        b.seed(held);
        EXPECT_EQ(draws(a, 1), draws(b, 1)) << wide;
    }

    // Sources seeded from the clock in quick succession (the same second, and
    // most likely the same microsecond) still differ, from each other and from
    // one seeded at its creation.
    Rlg d = floats(7, 64), e = floats(7, 64), fresh = floats(0, 64);
    d.seed(0);
    e.seed(0);
    const auto sd = draws(d, 1);
    EXPECT_NE(sd, draws(e, 1));
    EXPECT_NE(sd, draws(fresh, 1));
}

TEST(RlgDraw, EndsOfTheSourceGiveTheBoundsExactly) {
    struct Case {
        float lo, hi;
    };
    for (const Case c : {Case{0, 10}, Case{-5, 5}, Case{-3.7f, -1.2f}, Case{0.1f, 0.3f}, Case{-1e6f, 3e7f}}) {
        Rlg r = floats(5);
        r.take_number(Bounds::minima, c.lo);
        r.take_number(Bounds::maxima, c.hi);
        const auto v = draws(r, 1000);
        const auto [low, high] = std::minmax_element(v.begin(), v.end());
        EXPECT_EQ(*low, c.lo) << c.lo;
        EXPECT_EQ(*high, c.hi) << c.hi;
        EXPECT_GT(std::count_if(v.begin(), v.end(), [&](float x) { return x > c.lo && x < c.hi; }), 250000);
    }
}

TEST(RlgDraw, InvertedBoundsAreSwappedForGood) {
    Rlg r(Settings{10, 1, 3});
    r.take_number(Bounds::minima, 5);
    r.take_number(Bounds::maxima, 2);
    ASSERT_TRUE(r.bang());
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(r.minima()[i], 2);
        EXPECT_EQ(r.maxima()[i], 5);
        EXPECT_GE(r.values()[i], 2);
        EXPECT_LE(r.values()[i], 5);
    }
    // Elements beyond the drawn count are left alone.
    EXPECT_EQ(r.minima()[10], 5);
    EXPECT_EQ(r.maxima()[10], 2);
}

// One random number per element, in element order: one list of 20 is the two
// lists of 10 that the same seed gives.
TEST(RlgDraw, OneRandomNumberPerElementInOrder) {
    Rlg twenty = floats(99, 20), ten = floats(99, 10);
    EXPECT_EQ(draws(twenty, 1), draws(ten, 2));
    EXPECT_EQ(draws(twenty, 2), draws(ten, 4));
}

// In integer mode each value is truncated toward zero; values beyond the
// 32-bit range are held at its ends and NaN gives 0. A minimum equal to its
// maximum draws that value exactly.
TEST(RlgDraw, IntegersTruncateTowardZeroAndStaySafeAtTheEdges) {
    struct Case {
        float in;
        int32_t out;
    };
    const Case cases[] = {
        {0.999f, 0},
        {-0.999f, 0},
        {4.99f, 4},
        {-4.99f, -4},
        {-5.0f, -5},
        {10.0f, 10},
        {1e20f, INT32_MAX},
        {-1e20f, INT32_MIN},
        {-2147483648.0f, INT32_MIN},
        {2147483648.0f, INT32_MAX},
        {kNaN, 0},
    };
    Rlg r(Settings{3, 0, 1});
    for (const auto& c : cases) {
        r.take_number(Bounds::minima, c.in);
        r.take_number(Bounds::maxima, c.in);
        ASSERT_TRUE(r.bang());
        ASSERT_TRUE(r.integers_out());
        for (int32_t n : r.integers()) EXPECT_EQ(n, c.out) << c.in;
    }
    // An infinite maximum makes infinite draws (and NaN at r = 0).
    r.set_size(kCapacity);
    r.take_number(Bounds::minima, 0);
    r.take_number(Bounds::maxima, kInf);
    ASSERT_TRUE(r.bang());
    for (int i = 0; i < kCapacity; ++i)
        EXPECT_EQ(r.integers()[i], std::isnan(r.values()[i]) ? 0 : INT32_MAX) << r.values()[i];
    // Float mode sends the values themselves, and says so.
    r.set_mode(1);
    ASSERT_TRUE(r.bang());
    EXPECT_FALSE(r.integers_out());
}

// Lists of bounds are stretched or thinned to the current size: element i of
// `size` takes item floor(i * n / size) of the n given, before any bang and
// whatever the length of the last list.
TEST(RlgBounds, ListsFillTheCurrentSize) {
    struct Case {
        int64_t size;
        std::size_t n;
        std::vector<std::pair<int, double>> spots;  // element, item it takes
    };
    const Case cases[] = {
        {10, 2, {{0, 0}, {4, 0}, {5, 1}, {9, 1}}},  // stretched
        {10, 20, {{0, 0}, {1, 2}, {9, 18}}},        // thinned: every other one
        {256, 3, {{85, 0}, {86, 1}, {170, 1}, {171, 2}, {255, 2}}},
        {256, 32767, {{255, 255 * 32767 / 256}}},  // the longest list over the largest size
        {1, 5, {{0, 0}}},
    };
    for (const Case& c : cases) {
        Rlg r(Settings{c.size, 1, 4});
        std::vector<Value> items;
        for (std::size_t j = 0; j < c.n; ++j) items.push_back(Value::integer(static_cast<double>(j) + 100));
        r.take_list(Bounds::minima, list_of(items));
        r.take_list(Bounds::maxima, list_of(items));
        for (auto [element, item] : c.spots) {
            EXPECT_EQ(r.minima()[element], item + 100) << "size " << c.size << " n " << c.n;
            EXPECT_EQ(r.maxima()[element], item + 100) << "size " << c.size << " n " << c.n;
        }
        if (c.size < kCapacity) {  // elements past the size keep their bounds
            EXPECT_EQ(r.minima()[c.size], 0);
            EXPECT_EQ(r.maxima()[c.size], 10);
        }
        ASSERT_TRUE(r.bang());  // equal bounds: the draw is the bound
        for (int i = 0; i < c.size; ++i) EXPECT_EQ(r.values()[i], r.minima()[i]);
    }
}

TEST(RlgBounds, ASizeChangeTakesEffectForTheNextList) {
    Rlg r(Settings{3, 1, 4});
    ASSERT_TRUE(r.bang());
    r.set_size(6);  // the last list had 3 elements; the next list fills 6
    r.take_list(Bounds::minima, list_of(reals({1, 2, 3, 4, 5, 6})));
    for (int i = 0; i < 6; ++i) EXPECT_EQ(r.minima()[i], i + 1);
    EXPECT_EQ(r.minima()[6], 0);
    r.set_size(2);
    r.take_list(Bounds::maxima, list_of(reals({7, 8})));
    EXPECT_EQ(r.maxima()[1], 8);
    EXPECT_EQ(r.maxima()[2], 10);
    EXPECT_EQ(r.count(), 3);  // the size reaches the list at the next bang
    ASSERT_TRUE(r.bang());
    EXPECT_EQ(r.count(), 2);
}

TEST(RlgBounds, NonNumbersAreReportedPerElementAndEmptyListsChangeNothing) {
    std::vector<std::string> lines;
    lyr::core::Reporter reporter{
        [](void* c, const char* text) { static_cast<std::vector<std::string>*>(c)->push_back(text); }, &lines};
    Rlg r(Settings{100, 1, 2}, {}, reporter);
    r.take_list(Bounds::maxima, list_of({Value::integer(1), Value::symbol("foo")}));
    EXPECT_EQ(lines, std::vector<std::string>(50, "Invalid atom type : (3)"));
    EXPECT_EQ(r.maxima()[49], 1);
    EXPECT_EQ(r.maxima()[50], 10);
    lines.clear();
    r.take_list(Bounds::minima, list_of({Value::unknown(7), Value::real(2.5), Value::real(2.5), Value::real(2.5)}));
    EXPECT_EQ(lines, std::vector<std::string>(25, "Invalid atom type : (7)"));
    EXPECT_EQ(r.minima()[24], 0);
    EXPECT_EQ(r.minima()[25], 2.5f);
    lines.clear();
    r.take_list(Bounds::minima, list_of({}));
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(r.minima()[25], 2.5f);
}

// Sizes are held at 1 to 256 and modes at the 32-bit range, on the full value:
// any mode but 0 gives floats.
TEST(RlgSettings, ClampedOnTheFullValue) {
    struct SizeCase {
        int64_t size;
        int32_t held;
    };
    for (const SizeCase c :
         {SizeCase{10, 10}, SizeCase{0, 1}, SizeCase{-40000, 1}, SizeCase{300, 256}, SizeCase{int64_t{1} << 32, 256},
          SizeCase{(int64_t{1} << 32) + 5, 256}, SizeCase{INT64_MIN, 1}}) {
        Rlg r(Settings{c.size, 1, 1});
        EXPECT_EQ(r.size(), c.held) << c.size;
        ASSERT_TRUE(r.bang());
        EXPECT_EQ(r.count(), c.held) << c.size;
    }
    for (const int64_t mode : {int64_t{0}, int64_t{1}, int64_t{7}, int64_t{-1}, int64_t{1} << 32, INT64_MIN}) {
        Rlg r(Settings{4, mode, 1});
        ASSERT_TRUE(r.bang());
        EXPECT_EQ(r.integers_out(), mode == 0) << mode;
        EXPECT_EQ(r.mode() == 0, mode == 0) << mode;
    }
}

// Storage is taken at the first bang and when the size changed since the last,
// through the allocator given; a failure is reported and the next bang retries.
TEST(RlgStorage, TakenOnlyWhenTheSizeChangesAndRecoversFromFailure) {
    static long allocations = 0, releases = 0, fail_from = -1;
    lyr::core::Allocator counting;
    counting.allocate = [](std::size_t bytes) -> void* {
        const long n = allocations++;
        return fail_from >= 0 && n >= fail_from ? nullptr : std::malloc(bytes);
    };
    counting.release = [](void* p) {
        if (p) ++releases;
        std::free(p);
    };
    std::vector<std::string> lines;
    lyr::core::Reporter reporter{
        [](void* c, const char* text) { static_cast<std::vector<std::string>*>(c)->push_back(text); }, &lines};
    {
        Rlg r(Settings{10, 0, 1}, counting, reporter);
        EXPECT_EQ(allocations, 0);
        fail_from = 1;  // the values succeed, the integers fail
        EXPECT_FALSE(r.bang());
        EXPECT_EQ(lines, std::vector<std::string>{"lyr.rlg :Not enough memory for a list of 10"});
        EXPECT_EQ(r.count(), 0);
        EXPECT_EQ(releases, 1);
        fail_from = -1;
        ASSERT_TRUE(r.bang());
        EXPECT_EQ(r.count(), 10);
        const long taken = allocations;
        ASSERT_TRUE(r.bang());
        r.take_list(Bounds::minima, list_of(reals({1, 2, 3})));
        ASSERT_TRUE(r.bang());
        EXPECT_EQ(allocations, taken);
        r.set_size(20);
        EXPECT_EQ(allocations, taken) << "a new size waits for the next bang";
        ASSERT_TRUE(r.bang());
        EXPECT_EQ(allocations, taken + 2);
    }
    EXPECT_EQ(releases, allocations - 1);  // everything taken went back (one allocation failed)
}

}  // namespace
