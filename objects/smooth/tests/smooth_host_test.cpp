// lyr.smooth through the embedded host: the worked cases, the stream rules,
// "bang" and "clear", the attribute, the class set-up and running out of memory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "describe_text.h"
#include "element_stream_testing.h"
#include "embedded_host.h"

namespace {

using lyr::test::event_lines;
using lyr::test::Lists;

// Each test starts from an object made with size 3, a fraction of 0.5, so the worked numbers below
// halve the distance at each step.
class SmoothHost : public ::testing::Test {
protected:
    lyr::host::Host host;

    void SetUp() override {
        ASSERT_TRUE(host.create("s", "lyr.smooth", "@size 3"));
        // Creation events are taken here so that the tests see only what their own messages
        // produce.
        host.take_events();
    }

    Lists send(const std::vector<std::string>& messages) { return lyr::test::send_lists(host, "s", messages); }
};

TEST_F(SmoothHost, WorkedCases) {
    EXPECT_EQ(send({"10", "20", "20"}), (Lists{{10}, {15}, {17.5}}));
    // At size 10 the fraction is 2/11: after clear, 0 seeds, and 11 gives (11 - 0) * 2/11 = 2.
    EXPECT_EQ(send({"size 10", "clear", "0", "11"}), (Lists{{0}, {2}}));
    EXPECT_EQ(send({"size 1", "3", "-8.5", "100"}), (Lists{{3}, {-8.5}, {100}}));
    // Lists smooth element by element: 0 10 seeds, and 10 0 at 0.5 gives 5 5.
    EXPECT_EQ(send({"size 3", "0 10", "10 0"}), (Lists{{0, 10}, {5, 5}}));
}

TEST_F(SmoothHost, FirstInputOfAStreamIsSentUnchanged) {
    struct Case {
        const char* what;
        std::vector<std::string> messages;  // after a stream of ints 0, 8
        std::vector<double> result;         // of the last message
    };
    const Case cases[] = {
        {"clear", {"clear", "5"}, {5}},
        {"float after ints", {"5.5"}, {5.5}},
        {"one-element list after ints", {"list 5"}, {5}},
        {"list of two after ints", {"5 6"}, {5, 6}},
        {"list of another length", {"5 6", "7 8 9"}, {7, 8, 9}},
        {"int after a list", {"5 6", "7"}, {7}},
        {"same kind goes on", {"16"}, {10}},
    };
    for (const auto& c : cases) {
        // Each case starts from a stream of ints whose smoothed value is 4 (0, then 8 at 0.5). So
        // "16", which continues the stream, gives (16 - 4) * 0.5 + 4 = 10, while every other case
        // seeds.
        send({"clear", "0", "8"});
        const Lists out = send(c.messages);
        ASSERT_FALSE(out.empty()) << c.what;
        EXPECT_EQ(out.back(), c.result) << c.what;
    }
}

TEST_F(SmoothHost, BangRepeatsTheLastResult) {
    EXPECT_TRUE(send({"bang"}).empty());
    EXPECT_EQ(send({"2 4", "bang"}), (Lists{{2, 4}, {2, 4}}));
    EXPECT_TRUE(send({"clear", "bang"}).empty());
    EXPECT_EQ(send({"6 0", "bang"}), (Lists{{6, 0}, {6, 0}}));
}

TEST_F(SmoothHost, SizeChangeKeepsTheSmoothedValues) {
    // Changing the size keeps the smoothed value: 15 moves all the way to 30 at size 1. Size 9
    // then moves it by 0.2, so 40 gives 32.
    EXPECT_EQ(send({"10", "20", "size 1", "30", "size 9", "40"}), (Lists{{10}, {15}, {30}, {32}}));
}

TEST_F(SmoothHost, IntsEnterInSinglePrecision) {
    // An int enters as 16777216, and 1 then gives 8388608.5, sent as 8388608 in single precision.
    // The list keeps 16777217 inside, so its step gives 8388609.
    EXPECT_EQ(send({"16777217", "1"}), (Lists{{16777216}, {8388608}}));
    EXPECT_EQ(send({"list 16777217", "list 1"}), (Lists{{16777216}, {8388609}}));
}

TEST_F(SmoothHost, SkippedElementsKeepTheirAtom) {
    // A zero until a number reaches the element, then the last result for it.
    EXPECT_EQ(send({"list foo 4", "2 bar", "6 baz"}), (Lists{{0, 4}, {1, 4}, {3.5, 4}}));
}

TEST_F(SmoothHost, EmptyList) {
    // An empty list is sent as an empty list, and bang repeats it. The int 5 that follows then
    // seeds a new stream.
    EXPECT_EQ(send({"3", "list", "bang"}), (Lists{{3}, {}, {}}));
    EXPECT_EQ(send({"5"}), (Lists{{5}}));
}

TEST_F(SmoothHost, SizeIsClippedBelowOnly) {
    // A size of -4 becomes 1, so each input is sent unchanged.
    EXPECT_EQ(send({"size -4", "0", "10"}), (Lists{{0}, {10}}));
    // No upper bound: the largest size moves by 2 / 2147483648.
    EXPECT_EQ(send({"size 2147483647", "clear", "0", "1073741824"}), (Lists{{0}, {1}}));
}

TEST_F(SmoothHost, InputsOfUnchangedLengthAllocateNothing) {
    send({"1 2 3"});
    const long before = host.allocation_count();
    // The 300 inputs have the same length, with a symbol element, and the bang, clear and size
    // change keep that length too. Only the change to two elements allocates, once.
    for (int k = 0; k < 300; ++k) host.send("s", 0, std::to_string(k) + " 2.5 x");
    send({"bang", "clear", "size 7", "4 5 6"});
    EXPECT_EQ(host.allocation_count(), before);
    send({"4 5"});
    EXPECT_EQ(host.allocation_count(), before + 1);
}

TEST_F(SmoothHost, OutOfMemoryDropsTheInput) {
    send({"0", "8"});
    // The change from one element to two needs memory, which fails here. The input is dropped, and
    // the earlier smoothed 4 is left as it was.
    host.fail_allocations_after(0);
    host.send("s", 0, "1 2");
    EXPECT_EQ(event_lines(host),
              std::vector<std::string>{"post: lyr.smooth :Out of memory for 2 elements, input dropped"});
    host.fail_allocations_after(-1);
    // Once allocations succeed again, bang repeats 4 and 16 continues from it: (16 - 4) * 0.5 + 4
    // = 10.
    EXPECT_EQ(send({"bang", "16"}), (Lists{{4}, {10}}));
}

TEST(SmoothHostClass, SetUp) {
    lyr::host::Host host;
    const std::string d = lyr::host::describe_text(host.describe_class("lyr.smooth"));
    // The attribute's offset depends on the record layout, so the expected text is split around it
    // and each part is looked for separately.
    const std::string expected[] = {
        "destructor yes\nmethod \"int\" int\nmethod \"float\" float\nmethod \"list\" any\nmethod \"bang\" none\n"
        "method \"clear\" none\nmethod \"assist\" private\n"
        "inlet 0 \"Input (int, float or list)\"\noutlet 0 list \"Smooth values (int, float or list)\"\n"
        "attribute \"size\" long offset ",
        "  label symbol flags 0 \"Size\"\n  order long flags 0 \"-1\"\n  default long flags 0 \"10\"\n"
        "  save long flags 1 \"1\"\n  clip min 1\n",
    };
    for (const auto& part : expected) EXPECT_NE(d.find(part), std::string::npos) << d;
}

TEST(SmoothHostCreate, DefaultsAndNullRecord) {
    lyr::host::Host host;
    ASSERT_TRUE(host.create("s", "lyr.smooth"));
    host.take_events();
    // size 10: 2 / 11 of the way
    EXPECT_EQ(lyr::test::send_lists(host, "s", {"0", "11"}), (Lists{{0}, {2}}));
    // With the object allocation failing, create reports failure instead of making an object.
    host.fail_next_object_alloc();
    EXPECT_FALSE(host.create("t", "lyr.smooth"));
}

// A size beyond 32 bits is held to the largest size on its whole value, never
// narrowed first: 5000000000 and 2^32 + 1 smooth as 2^31 - 1 does, where a
// 32-bit narrowing would make 2^32 + 1 a size of 1 and the last result 4.
TEST(SmoothHostCreate, SizeBeyond32BitsIsHeldNotWrapped) {
    lyr::host::Host host;
    ASSERT_TRUE(host.create("wide", "lyr.smooth", "@size 5000000000"));
    ASSERT_TRUE(host.create("held", "lyr.smooth", "@size 2147483647"));
    host.take_events();
    // At size 2^31 - 1 a step moves by 2^-30: 1 seeds, 0 gives 1 - 2^-30, and 4 gives 1 + 2^-29,
    // which is 1.0000000018626451.
    const Lists held = lyr::test::send_lists(host, "held", {"1", "0", "size 2147483647", "4"});
    ASSERT_EQ(held.size(), 3u);
    EXPECT_EQ(held[2], (std::vector<double>{static_cast<float>(1.0000000018626451)}));

    // Typed in a message, 2^32 + 1 is a float atom.
    EXPECT_EQ(lyr::test::send_lists(host, "wide", {"1", "0", "size 4294967297", "4"}), held);

    // As an integer atom, where atoms hold 64-bit integers.
    if constexpr (sizeof(hostapi::t_atom_long) >= 8) {
        std::vector<hostapi::t_atom> beyond(1);
        hostapi::atom_setlong(&beyond[0], static_cast<hostapi::t_atom_long>(4294967297LL));
        // The stream is seeded at size 5000000000 before the size arrives as a 64-bit int atom.
        // The last input then has to match the held results.
        Lists wide = lyr::test::send_lists(host, "wide", {"size 5000000000", "clear", "1", "0"});
        host.send("wide", 0, "size", beyond);
        wide.push_back(lyr::test::send_lists(host, "wide", {"4"}).at(0));
        EXPECT_EQ(wide, held);
    }
}

}  // namespace
