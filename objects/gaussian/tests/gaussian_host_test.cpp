// lyr.gaussian through the embedded host: outlets, argument types and storage.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "describe_text.h"
#include "embedded_host.h"

namespace {

using lyr::host::Event;
using lyr::host::Host;

// Each test starts with one instance "g" made without arguments, so its deviation is 1 and its
// expectation 0.
class GaussianBinding : public ::testing::Test {
protected:
    GaussianBinding() {
        host.create("g", "lyr.gaussian");
        // Without this, a test's first lines() call would also return what creation produced.
        host.take_events();  // the banner, when the module is first loaded
    }
    std::vector<std::string> lines() { return host.take_lines(); }
    Host host;
};

using Lines = std::vector<std::string>;

TEST_F(GaussianBinding, IntegersAndFloatsAlikeOnEveryInlet) {
    // expected holds every outlet and console line the message yields; it is empty for inlet 2,
    // which only stores the expectation.
    struct Case {
        int inlet;
        const char* message;
        Lines expected;
    };
    // Rows run in order on one instance, so later rows see earlier settings: with sigma 3 and mu
    // 2, input 2 is the peak, 1 / (3 sqrt(2 pi)). The refused deviations 0 and -0.5 still send the
    // width of 3.
    const Case cases[] = {
        {0, "1", {"g:0 float 0.24197072"}},
        {0, "1.", {"g:0 float 0.24197072"}},
        {1, "3", {"g:1 float 7.0644603"}},
        {1, "3.", {"g:1 float 7.0644603"}},
        {2, "2", {}},
        {2, "2.", {}},
        {0, "2", {"g:0 float 0.13298076"}},  // the peak now at 2 for sigma 3
        {1, "0", {"g:1 float 7.0644603"}},
        {1, "-0.5", {"g:1 float 7.0644603"}},
    };
    for (const Case& c : cases) {
        host.send("g", c.inlet, c.message);
        EXPECT_EQ(lines(), c.expected) << c.inlet << ": " << c.message;
    }
}

// The parameters are kept in single precision: 16777217 is stored as 16777216,
// so an input of 16777217 lies one unit from the mean.
TEST_F(GaussianBinding, ParametersAreStoredInSinglePrecision) {
    host.send("g", 2, "16777217");
    host.send("g", 0, "16777217");
    // With sigma 1 this is the density one unit from the mean, as for input 1 above.
    EXPECT_EQ(lines(), Lines{"g:0 float 0.24197072"});
    // The expectation given at creation is rounded the same way.
    host.create("c", "lyr.gaussian", "1 16777217");
    host.send("c", 0, "16777217");
    EXPECT_EQ(lines(), Lines{"c:0 float 0.24197072"});
}

TEST_F(GaussianBinding, CreationArgumentsOfOtherTypesKeepTheDefaults) {
    host.create("a", "lyr.gaussian", "foo bar");
    host.create("b", "lyr.gaussian", "2 5 9 12");  // arguments past the second are ignored
    // A deviation of 0 is refused and stays 1, while -3.5 is kept as the expectation, so input
    // -3.5 gives the peak.
    host.create("c", "lyr.gaussian", "0 -3.5");
    host.send("a", 0, "0");
    // At its mean with sigma 2, b gives 1 / (2 sqrt(2 pi)).
    host.send("b", 0, "5");
    host.send("c", 0, "-3.5");
    EXPECT_EQ(lines(), (Lines{"a:0 float 0.39894226", "b:0 float 0.19947113", "c:0 float 0.39894226"}));
}

TEST_F(GaussianBinding, TakesNoSymbolsOrLists) {
    // Two numbers arrive as a list, which the class has no method for.
    host.send("g", 0, "1 2");
    host.send("g", 1, "list 4 5");
    host.send("g", 0, "foo");
    host.send("g", 0, "0");
    EXPECT_EQ(lines(), (Lines{"post: lyr.gaussian: doesn't understand \"list\"",
                              "post: lyr.gaussian: doesn't understand \"list\"",
                              "post: lyr.gaussian: doesn't understand \"foo\"", "g:0 float 0.39894226"}));
}

TEST_F(GaussianBinding, AssistTexts) {
    const std::string d = lyr::host::describe_text(host.describe_class("lyr.gaussian"));
    for (const char* line : {"inlet 0 \"Input value (int or float)\"", "inlet 1 \"Standard deviation (int or float)\"",
                             "inlet 2 \"Expectation (int or float)\"", "outlet 0 float \"Normal distribution (float)\"",
                             "outlet 1 float \"FWHM (float)\""}) {
        EXPECT_NE(d.find(line), std::string::npos) << line << "\n" << d;
    }
}

}  // namespace
