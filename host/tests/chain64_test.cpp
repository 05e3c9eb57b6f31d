// The 64-bit chain with the two signal objects: "dsp64" by default, as Max 6 and
// later compile the chain, "dsp" inside the converting wrapper when the chain is
// asked for it, and the same outputs, bit for bit, either way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "embedded_host.h"

namespace {

using lyr::host::Host;

struct Case {
    const char* class_name;
    const char* arguments;
    int vector_size;
    double sample_rate;
    const char* source;
    std::vector<std::string> messages;  // one between each stretch of the run; "disable" toggles the flag
};

struct Outcome {
    std::vector<std::string> lines;
    std::vector<float> recorded;
    Host::PerformCounts counts;
    long vectors = 0;
};

Outcome run(const Case& c, bool chain64) {
    Host host;
    host.set_chain64(chain64);
    host.set_vector_size(c.vector_size);
    host.set_sample_rate(c.sample_rate);
    EXPECT_TRUE(host.create("x", c.class_name, c.arguments));
    host.take_lines();  // the banner, posted when the module is first loaded
    const bool signal_out = std::string(c.class_name) == "lyr.centroid~";
    host.audio("x", c.source);
    if (signal_out) host.record("x", 0);
    host.dsp(true);
    constexpr long stretch = 12000;  // samples
    Outcome o;
    host.run_samples(stretch);
    bool disabled = false;
    for (const auto& m : c.messages) {
        if (m == "disable") host.set_disabled("x", disabled = !disabled);
        else host.send("x", 0, m);
        host.run_samples(stretch);
    }
    const long samples = stretch * static_cast<long>(c.messages.size() + 1);
    o.vectors = (samples + c.vector_size - 1) / c.vector_size;
    o.lines = host.take_lines();
    if (signal_out) o.recorded = host.recorded("x", 0);
    o.counts = host.performs("x");
    return o;
}

const Case cases[] = {
    {"lyr.centroid~", "1024 4", 64, 44100, "noise:3", {"logamp 1", "disable", "disable", "logamp 0"}},
    {"lyr.centroid~", "256 8", 1, 48000, "sine:440:0.5", {"logamp 1"}},
    {"lyr.centroid~", "1000 3", 100, 22050, "noise:11", {"disable", "disable"}},
    {"lyr.spectrum~",
     "1024 2 @interval 20",
     64,
     44100,
     "noise:5",
     {"logfreq 1", "resize 1", "domain 100 5000", "logamp 0", "disable", "disable"}},
    {"lyr.spectrum~", "512 4 @interval 7 @smooth 2", 7, 32000, "sine:1000", {"domain 20 3000", "logfreq 1"}},
};

TEST(Chain64, BothSignalObjectsRunTheirOwn64BitRoutineAndMatchTheWrappedPath) {
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.class_name) + " " + c.arguments + " vs " + std::to_string(c.vector_size));
        const Outcome native = run(c, true);
        const Outcome wrapped = run(c, false);
        EXPECT_EQ(native.counts.native64, native.vectors);
        EXPECT_EQ(native.counts.wrapped32, 0);
        EXPECT_EQ(wrapped.counts.native64, 0);
        EXPECT_EQ(wrapped.counts.wrapped32, wrapped.vectors);
        EXPECT_EQ(native.lines, wrapped.lines);
        ASSERT_EQ(native.recorded.size(), wrapped.recorded.size());
        for (size_t i = 0; i < native.recorded.size(); ++i)
            ASSERT_EQ(native.recorded[i], wrapped.recorded[i]) << "sample " << i;
        // Something was analysed: lists were sent, or the centroid moved off 0.
        if (native.recorded.empty()) EXPECT_GT(native.lines.size(), 10u);
        else EXPECT_NE(native.recorded.back(), 0.0f);
    }
}

TEST(Chain64, BothSignalClassesBindDsp64BesideDsp) {
    Host host;
    for (const char* name : {"lyr.spectrum~", "lyr.centroid~"}) {
        std::vector<std::string> selectors;
        for (const auto& m : host.describe_class(name).methods)
            if (m.kind == "private") selectors.push_back(m.selector);
        EXPECT_EQ(selectors, (std::vector<std::string>{"dsp", "dsp64", "assist"})) << name;
    }
}

}  // namespace
