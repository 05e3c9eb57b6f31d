// No heap call on the message path in steady state: every heap call of this
// program (malloc and its kin, and so operator new) is counted around storms of
// messages through every class of the build, after the same storm has run once.
#include <gtest/gtest.h>

#include <fstream>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "describe_text.h"
#include "embedded_host.h"
#include "heap_counter.h"

using lyr::host::Host;
using lyr::host::t_atom;

namespace {

std::vector<std::string> class_list() {
    std::ifstream in(LYR_CLASS_LIST);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(line);
    return out;
}

// Counts events without keeping them, as the runner's printer does.
void count_event(void* context, const lyr::host::Event&) { ++*static_cast<long*>(context); }

std::vector<t_atom> numbers(int count, double first) {
    std::vector<t_atom> out(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) hostapi::atom_setfloat(&out[static_cast<size_t>(i)], first + 0.25 * i);
    return out;
}

std::vector<t_atom> ints(std::initializer_list<long> values) {
    std::vector<t_atom> out;
    for (long v : values) hostapi::atom_setlong(&out.emplace_back(), v);
    return out;
}

// One message of a storm, with its atoms made once.
struct Message {
    int inlet;
    std::string selector;
    std::vector<t_atom> atoms;
};

// A message for every public method on every inlet, and every attribute set to
// its default, as --describe lists them.
std::vector<Message> storm_for(const std::string& description) {
    std::vector<std::string> methods;
    std::vector<std::pair<std::string, std::string>> attributes;  // name, default text
    int inlets = 0;
    std::istringstream in(description);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string word, name, kind;
        words >> word;
        if (word == "method") {
            words >> std::quoted(name) >> kind;
            if (kind != "private") methods.push_back(name + " " + kind);
        } else if (word == "inlet") {
            ++inlets;
        } else if (word == "attribute") {
            words >> std::quoted(name);
            attributes.emplace_back(name, "");
        } else if (word == "default" && !attributes.empty()) {
            std::string type, flags_word, flags, text;
            words >> type >> flags_word >> flags >> std::quoted(text);
            attributes.back().second = text;
        }
    }
    std::vector<Message> out;
    for (int inlet = 0; inlet < inlets; ++inlet)
        for (const auto& m : methods) {
            const std::string name = m.substr(0, m.find(' '));
            const std::string kind = m.substr(m.find(' ') + 1);
            if (name == "int") out.push_back({inlet, "int", ints({3})});
            else if (name == "float") out.push_back({inlet, "float", numbers(1, 2.5)});
            else if (name == "list") out.push_back({inlet, "list", numbers(512, 0.5)});
            else if (kind == "none") out.push_back({inlet, name, {}});
            else if (kind == "any") out.push_back({inlet, name, ints({5})});
            else out.push_back({inlet, name, ints({2})});
        }
    for (const auto& [name, value] : attributes) {
        if (value.empty()) continue;
        std::vector<t_atom> atoms;
        std::istringstream words(value);
        for (double v; words >> v;) hostapi::atom_setfloat(&atoms.emplace_back(), v);
        if (!atoms.empty()) out.push_back({0, name, atoms});
    }
    return out;
}

class MessageHeap : public ::testing::Test {
protected:
    void SetUp() override {
        if (!lyr::test::heap_counting_available()) GTEST_SKIP() << "allocation counting is off under this sanitizer";
        host.set_listener(count_event, &events);
    }
    Host host;
    long events = 0;
};

TEST_F(MessageHeap, EveryMethodAndAttributeOfEveryClass) {
    const auto classes = class_list();
    ASSERT_FALSE(classes.empty()) << LYR_CLASS_LIST;
    for (const auto& c : classes) {
        SCOPED_TRACE(c);
        ASSERT_TRUE(host.create("x", c));
        const std::vector<Message> storm = storm_for(lyr::host::describe_text(host.describe_class(c)));
        ASSERT_FALSE(storm.empty());
        for (int repeat = 0; repeat < 20; ++repeat)
            for (const auto& m : storm) host.send("x", m.inlet, m.selector, m.atoms);
        // Each message again, after one of its own: a list of another length than
        // the last starts a new stream, which may take memory as creation does.
        std::string allocating;  // the messages that still allocate, and how often
        for (const auto& m : storm) {
            host.send("x", m.inlet, m.selector, m.atoms);
            const long before = lyr::test::heap_calls();
            for (int repeat = 0; repeat < 20; ++repeat) host.send("x", m.inlet, m.selector, m.atoms);
            if (const long calls = lyr::test::heap_calls() - before)
                allocating.append(" ")
                    .append(std::to_string(m.inlet))
                    .append(":")
                    .append(m.selector)
                    .append(" (")
                    .append(std::to_string(calls))
                    .append(")");
        }
        EXPECT_EQ(allocating, "") << "heap calls in 20 of each of those messages";
        host.free("x");
    }
    EXPECT_GT(events, 0);
}

// The set-up the heap calls were first measured on: a spectrum polled every 3 ms
// into a chain of list objects, 512 values a list.
TEST_F(MessageHeap, SpectrumIntoAverageSmoothStatistic) {
    ASSERT_TRUE(host.create("sp", "lyr.spectrum~", "1024 4 @interval 3"));
    ASSERT_TRUE(host.create("av", "lyr.average"));
    ASSERT_TRUE(host.create("sm", "lyr.smooth"));
    ASSERT_TRUE(host.create("st", "lyr.statistic"));
    host.connect("sp", 0, "av", 0);
    host.connect("av", 0, "sm", 0);
    host.connect("sm", 0, "st", 0);
    host.audio("sp", "noise:3");
    host.dsp(true);
    host.run_ms(3000);
    const long messages_before = events;
    const long before = lyr::test::heap_calls();
    host.run_ms(3000);
    const long calls = lyr::test::heap_calls() - before;
    const long messages = events - messages_before;
    EXPECT_GT(messages, 1000);  // a poll every 3 ms, and what the chain makes of it
    EXPECT_EQ(calls, 0) << static_cast<double>(calls) / static_cast<double>(messages) << " heap calls per message";
}

}  // namespace
