// The smoothing step without the host.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "smooth_core.h"

namespace {

namespace sm = lyr::smooth;
using lyr::core::Element;

// An input list as a core reads it: a number, or a symbol where an element is skipped.
lyr::core::Values list_of(const std::vector<Element>& in) {
    return {in.data(), in.size(), sizeof(Element), [](const void* item) {
                const auto* e = static_cast<const Element*>(item);
                return e->numeric ? lyr::core::Value::real(e->value) : lyr::core::Value::symbol("x");
            }};
}

// The core through its public life: lists of one length, with the size in
// force set before each input, as the binding hands it over.
struct Smoother {
    sm::Smooth core;

    std::vector<double> input(const std::vector<Element>& in, int64_t size) {
        core.set_size(size);
        EXPECT_TRUE(core.take_list(list_of(in)));
        return {core.result().begin(), core.result().end()};
    }
    double input(double v, int64_t size) { return input({{v, true}}, size)[0]; }
};

// The step of a size, from 0 towards 1: the fraction itself.
double fraction(int64_t size) {
    Smoother s;
    s.input(0, size);
    return s.input(1, size);
}

TEST(SmoothCore, Fraction) {
    EXPECT_EQ(fraction(3), 0.5);
    EXPECT_EQ(fraction(10), 2.0 / 11);
    EXPECT_EQ(fraction(1), 1.0);
    EXPECT_EQ(fraction(0), 1.0);                         // below 1 counts as 1
    EXPECT_EQ(fraction(INT32_MAX), 1.0 / 1073741824.0);  // no overflow at the top
}

// The size is held to 1 to 2^31 - 1 on its whole 64-bit value: nothing wraps
// around to a small size on the way.
TEST(SmoothCore, SizeIsHeldBeforeItIsNarrowed) {
    sm::Smooth core;
    EXPECT_EQ(core.size(), 10);
    const std::pair<int64_t, int32_t> sizes[] = {{4294967297, INT32_MAX}, {5000000000, INT32_MAX},
                                                 {INT64_MAX, INT32_MAX},  {-4294967295, 1},
                                                 {INT64_MIN, 1},          {0, 1},
                                                 {INT32_MAX, INT32_MAX},  {3, 3}};
    for (const auto& [given, held] : sizes) {
        core.set_size(given);
        EXPECT_EQ(core.size(), held) << given;
    }
    EXPECT_EQ(fraction(4294967297), fraction(INT32_MAX));
}

// The stream: the first input after a change of kind or length, or after
// "clear", seeds; ints and floats enter in single precision; "bang" has a
// result to repeat once an input has been taken and until the stream restarts.
TEST(SmoothCore, StreamRules) {
    sm::Smooth core({.size = 3});
    EXPECT_FALSE(core.bang());
    EXPECT_TRUE(core.take_int(0));
    EXPECT_TRUE(core.bang());
    EXPECT_TRUE(core.take_int(8));
    EXPECT_EQ(core.result()[0], 4.0);
    EXPECT_TRUE(core.take_float(5.5));  // a float restarts
    EXPECT_EQ(core.result()[0], 5.5);
    EXPECT_TRUE(core.take_list(list_of({{5, true}})));  // a one-element list restarts
    EXPECT_EQ(core.result()[0], 5.0);
    EXPECT_TRUE(core.take_list(list_of({{1, true}, {2, true}})));  // another length restarts
    EXPECT_EQ(core.result()[1], 2.0);
    core.clear();
    EXPECT_FALSE(core.bang());
    EXPECT_TRUE(core.take_list(list_of({{9, true}, {7, true}})));
    EXPECT_EQ(core.result()[0], 9.0);

    sm::Smooth ints({.size = 3}), lists({.size = 3});
    for (int64_t v : {16777217, 1}) {
        ints.take_int(v);
        lists.take_list(list_of({{static_cast<double>(v), true}}));
    }
    EXPECT_EQ(ints.result()[0], 8388608.5);  // from 16777216: 16777217 in single precision
    EXPECT_EQ(lists.result()[0], 8388609.0);
}

TEST(SmoothCore, WorkedSteps) {
    Smoother a;
    EXPECT_EQ(a.input(10, 3), 10);
    EXPECT_EQ(a.input(20, 3), 15);
    EXPECT_EQ(a.input(20, 3), 17.5);
    EXPECT_EQ(a.input(20, 1), 20);  // size 1: the input itself
    EXPECT_EQ(a.input(-4, 1), -4);

    Smoother b;
    EXPECT_EQ(b.input(0, 10), 0);
    EXPECT_EQ(b.input(11, 10), 2);

    Smoother c;
    EXPECT_EQ(c.input({{0, true}, {10, true}}, 3), (std::vector<double>{0, 10}));
    EXPECT_EQ(c.input({{10, true}, {0, true}}, 3), (std::vector<double>{5, 5}));
}

TEST(SmoothCore, SkippedElementsKeepTheirValue) {
    Smoother s;
    EXPECT_EQ(s.input({{8, true}, {}, {2, true}}, 3), (std::vector<double>{8, 0, 2}));
    // The unwritten value is 0, and a later number is smoothed from it.
    EXPECT_EQ(s.input({{}, {6, true}, {4, true}}, 3), (std::vector<double>{8, 3, 3}));
}

TEST(SmoothCore, AllocationFailureReportsAndDropsTheInput) {
    std::vector<std::string> lines;
    lyr::core::Reporter report{[](void* c, const char* t) { static_cast<std::vector<std::string>*>(c)->push_back(t); },
                               &lines};
    lyr::core::Allocator failing;
    failing.allocate = [](std::size_t) -> void* { return nullptr; };
    sm::Smooth s({}, failing, report);
    EXPECT_FALSE(s.take_int(1));
    EXPECT_TRUE(s.result().empty());
    EXPECT_FALSE(s.bang());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "lyr.smooth :Out of memory for 1 element, input dropped");
    EXPECT_TRUE(s.take_list(list_of({})));  // nothing to allocate
    EXPECT_EQ(lines.size(), 1u);
}

}  // namespace
