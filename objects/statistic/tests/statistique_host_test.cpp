// lyr.statistic through the embedded host.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "describe_text.h"
#include "embedded_host.h"

namespace {

using lyr::host::Event;
using lyr::host::Host;

// Fixture: each test gets a fresh host holding one lyr.statistic object named "s", and reads that
// object's replies through result().
class StatistiqueBinding : public ::testing::Test {
protected:
    StatistiqueBinding() {
        host.create("s", "lyr.statistic");
        // Draining here matters because result() expects exactly one event per message; a leftover
        // banner would make the first reply count as two.
        host.take_events();  // the banner, when the module is first loaded
    }
    // The one list the last message sent.
    Event result() {
        // Exactly one event is expected per message sent; when none arrived, a default Event is
        // returned so the test reports a failed expectation instead of reading past an empty
        // vector.
        std::vector<Event> events = host.take_events();
        EXPECT_EQ(events.size(), 1u);
        return events.empty() ? Event{} : events.front();
    }
    Host host;
};

TEST_F(StatistiqueBinding, EveryOutputAtomIsAFloatWhateverTheInput) {
    // The inputs mix integers, floats, a lone number, an empty "list" and symbols, yet every reply
    // must be an 8-atom "list" of floats on outlet 0.
    const char* messages[] = {"1 2 3 4", "1. 2.5 3", "7", "2.5", "list 7", "list", "list foo bar", "-3 2. foo 9"};
    for (const char* m : messages) {
        SCOPED_TRACE(m);
        host.send("s", 0, m);
        const Event e = result();
        EXPECT_EQ(e.object, "s");
        EXPECT_EQ(e.outlet, 0);
        EXPECT_EQ(e.selector, "list");
        ASSERT_EQ(e.atoms.size(), 8u);
        for (const auto& a : e.atoms) EXPECT_EQ(a.a_type, hostapi::A_FLOAT);
    }
}

// Integers count by their value; symbols carry no number and are left out.
TEST_F(StatistiqueBinding, IntegersCountSymbolsAreLeftOut) {
    host.send("s", 0, "1. 2. 3. 4.");
    const std::vector<double> floats = result().values();
    // The same numbers sent as integers must give exactly the values the float version gave.
    host.send("s", 0, "1 2 3 4");
    EXPECT_EQ(result().values(), floats);
    // Symbols interleaved among the numbers must not change the result either.
    host.send("s", 0, "list foo 1 2 bar 3 4 baz");
    EXPECT_EQ(result().values(), floats);

    // With no number at all, every one of the outputs is NaN.
    host.send("s", 0, "list foo");
    for (double v : result().values()) EXPECT_TRUE(std::isnan(v));
}

TEST_F(StatistiqueBinding, BangRepeatsTheLastResult) {
    host.send("s", 0, "bang");
    // A bang before any list produces no event at all.
    EXPECT_TRUE(host.take_events().empty()) << "nothing to repeat before the first list";

    host.send("s", 0, "3 1 4 1 5");
    const std::string first = result().line();
    for (int i = 0; i < 3; ++i) {
        host.send("s", 0, "bang");
        EXPECT_EQ(result().line(), first);
    }
    host.send("s", 0, "2 7 1 8");
    const std::string second = result().line();
    // A new list replaces the stored result, so later bangs repeat the new one.
    EXPECT_NE(second, first);
    host.send("s", 0, "bang");
    EXPECT_EQ(result().line(), second);
}

TEST_F(StatistiqueBinding, ListsTakeNoMemory) {
    // The values cycle 0, 1, …, 96 across 32767 atoms, so 0 is the smallest and 96 the largest;
    // the test expects them as the first two outputs.
    std::vector<hostapi::t_atom> atoms(32767);
    for (size_t i = 0; i < atoms.size(); ++i) hostapi::atom_setfloat(&atoms[i], static_cast<double>(i % 97));
    // The allocation count must be the same before and after the send, so the whole long list is
    // handled without heap allocation.
    const long before = host.allocation_count();
    host.send("s", 0, "list", atoms);
    EXPECT_EQ(host.allocation_count(), before);
    const std::vector<double> v = result().values();
    EXPECT_EQ(v[0], 0);
    EXPECT_EQ(v[1], 96);
}

// Feedback: the outlet connected back to the inlet, and a chain of 60 objects
// closed into a loop, each carrying a long list. The host's loop guard stops each
// with one console line; the stack must hold out until then.
TEST_F(StatistiqueBinding, FeedbackLoopsAreStoppedByTheHostNotByTheStack) {
    std::vector<hostapi::t_atom> atoms(5000);
    for (size_t i = 0; i < atoms.size(); ++i) hostapi::atom_setlong(&atoms[i], static_cast<long>(i % 50));
    // Drains all events and counts the console posts carrying exactly the loop-guard text.
    auto stopped = [&] {
        int n = 0;
        for (const Event& e : host.take_events())
            n += e.is_post && e.text == "stack overflow: a message loop was stopped";
        return n;
    };
    // Outlet 0 feeds back into inlet 0 of the same object, so every reply re-enters it.
    host.connect("s", 0, "s", 0);
    host.send("s", 0, "1 2 3 4");
    EXPECT_EQ(stopped(), 1);
    host.send("s", 0, "list", atoms);
    EXPECT_EQ(stopped(), 1);

    for (int i = 0; i < 60; ++i) host.create("c" + std::to_string(i), "lyr.statistic");
    // Closes the ring c0 → c1 → … → c59 → c0, since (59 + 1) % 60 wraps back to c0.
    for (int i = 0; i < 60; ++i) host.connect("c" + std::to_string(i), 0, "c" + std::to_string((i + 1) % 60), 0);
    host.send("c0", 0, "list", atoms);
    EXPECT_EQ(stopped(), 1);
}

TEST_F(StatistiqueBinding, AssistTexts) {
    // The class description is turned into text, and the assist strings for inlet 0 and outlet 0
    // are searched for in it verbatim.
    const std::string d = lyr::host::describe_text(host.describe_class("lyr.statistic"));
    EXPECT_NE(d.find("inlet 0 \" Input (list)\""), std::string::npos) << d;
    EXPECT_NE(d.find("outlet 0 list \"Statistics (list)\""), std::string::npos) << d;
}

}  // namespace
