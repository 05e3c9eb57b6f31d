// lyr.spectrum~ in the embedded host: creation, attributes, the signal chain,
// the clock, and what the record holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "embedded_host.h"
#include "spectrum_record.h"

namespace {

// Keeps the text of each post event, in event order, and drops everything the outlets sent.
std::vector<std::string> posts(const std::vector<lyr::host::Event>& events) {
    std::vector<std::string> out;
    for (const auto& e : events)
        if (e.is_post) out.push_back(e.text);
    return out;
}

// Keeps the values of each outlet message whose selector is "list"; a post is never counted,
// whatever its selector.
std::vector<std::vector<double>> lists(const std::vector<lyr::host::Event>& events) {
    std::vector<std::vector<double>> out;
    for (const auto& e : events)
        if (!e.is_post && e.selector == "list") out.push_back(e.values());
    return out;
}

class SpectrumHost : public testing::Test {
protected:
    lyr::host::Host host;
    // Creates the object under the name "sp" and returns its instance as a t_spectrum. A failed
    // create is only recorded as a test failure, so a caller that goes on to dereference the
    // pointer checks it first.
    t_spectrum* create(const std::string& args) {
        EXPECT_TRUE(host.create("sp", "lyr.spectrum~", args));
        return static_cast<t_spectrum*>(host.instance("sp"));
    }
    // Runs `ms` milliseconds one at a time, calling at_ms(ms) after each, and
    // gives the times at which lists came out.
    template <class AtMs>
    std::vector<double> list_times(int ms, AtMs at_ms) {
        std::vector<double> times;
        for (int k = 1; k <= ms; ++k) {
            host.run_ms(1);
            at_ms(k);
            // take_events drains the queue every millisecond. A time is therefore recorded once
            // for each millisecond in which at least one list came out, however many frames sent a
            // list in it.
            if (!lists(host.take_events()).empty()) times.push_back(host.now_ms());
        }
        return times;
    }
    // Drains all events and keeps the post text except the banner. Lines starting "lyr.spectrum~
    // :" survive, because the filter drops a "lyr : " prefix only at the very start of a line.
    std::vector<std::string> new_posts() {
        std::vector<std::string> p = posts(host.take_events());
        // The credit banner of the first load.
        std::erase_if(p, [](const std::string& line) {
            return line.find("by the lyr authors") != std::string::npos || line.find("lyr : ") == 0;
        });
        return p;
    }
};

// These are the two posts the object makes when a size argument is missing or refused. Each post
// names the value the object fell back to.
constexpr const char* kWindowLine = "lyr.spectrum~ :Error in FFT window size, set to 1024 samples";
constexpr const char* kOverlapLine = "lyr.spectrum~ :Error in overlapping, set to 2";

TEST_F(SpectrumHost, CreationArgumentsAndAttributeArguments) {
    struct Case {
        const char* args;
        int32_t window, overlap;
        std::vector<std::string> lines;
    };
    // Each case checks the window, the overlap and the exact posts in order. Attribute arguments
    // after @ never fill the positional sizes, so "@interval 500 @logamp 0" posts both errors,
    // just as an empty argument list does.
    const Case cases[] = {
        {"", 1024, 2, {kWindowLine, kOverlapLine}},
        {"@interval 500 @logamp 0", 1024, 2, {kWindowLine, kOverlapLine}},
        {"1000 3", 1000, 3, {}},
        {"512. 3", 1024, 3, {kWindowLine}},  // a float is no window size
        {"2048", 2048, 2, {kOverlapLine}},
        {"1024 @interval 500", 1024, 2, {kOverlapLine}},  // the 500 belongs to the attribute
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        t_spectrum* x = create(c.args);
        ASSERT_NE(x, nullptr);
        EXPECT_EQ(x->core.window_size(), c.window);
        EXPECT_EQ(x->core.overlap(), c.overlap);
        EXPECT_EQ(new_posts(), c.lines);
        // Freeing after each case lets the next create reuse the name "sp".
        host.free("sp");
    }
    // The expected bins agree with hz × 1024 ÷ 44100 rounded down: 100 Hz gives 2.32, so low is 2,
    // and 5000 Hz gives 116.1, so high is 116. Attributes not named keep their defaults.
    t_spectrum* x = create("@interval 500 @logamp 0 @smooth 2 @domain 100 5000");
    EXPECT_EQ(x->interval, 500);
    EXPECT_EQ(x->logamp, 0);
    EXPECT_EQ(x->smooth, 2);
    EXPECT_EQ(x->logfreq, 0);
    EXPECT_EQ(x->resize, 0);
    EXPECT_EQ(x->core.bins().low, 2);
    EXPECT_EQ(x->core.bins().high, 116);
}

TEST_F(SpectrumHost, InitialValuesAndDerivedBins) {
    t_spectrum* x = create("1024 2");
    EXPECT_EQ(x->core.sample_rate(), 44100);
    EXPECT_EQ(x->domain[0], 0.0f);
    EXPECT_EQ(x->domain[1], 22050.0f);
    EXPECT_EQ(x->interval, 10);
    EXPECT_EQ(x->smooth, 5);
    EXPECT_EQ(x->logamp, 1);
    EXPECT_EQ(x->logfreq, 0);
    EXPECT_EQ(x->resize, 0);
    // The default domain is 0 to 22050 Hz, half of 44100, so it spans all 512 bins, which is half
    // the 1024-sample window.
    EXPECT_EQ(x->core.bins().count(), 512);
}

TEST_F(SpectrumHost, DomainSetterKeepsTheAttributeAndTheBinsTogether) {
    t_spectrum* x = create("1024 2");
    // Discards the creation posts, so new_posts sees only what the domain messages post.
    host.take_events();
    // A low edge below zero becomes 0 with a single error post. The high edge of 1000 Hz gives bin
    // 23, since 1000 × 1024 ÷ 44100 ≈ 23.2.
    host.send("sp", 0, "domain -5 1000");
    EXPECT_EQ(x->domain[0], 0.0f);
    EXPECT_EQ(x->domain[1], 1000.0f);
    EXPECT_EQ(x->core.bins().high, 23);
    EXPECT_EQ(new_posts(), std::vector<std::string>{"lyr.spectrum~ : error in low size domain (minimum is 0)"});
    host.send("sp", 0, "domain 100 5000");
    host.send("sp", 0, "domain foo 8000");  // a symbol keeps the low edge
    EXPECT_EQ(x->domain[0], 100.0f);
    EXPECT_EQ(x->domain[1], 8000.0f);
    EXPECT_TRUE(new_posts().empty());
}

// Every value goes through the clip, whatever its atom type: a symbol reads as 0
// and is clipped like a 0 (an interval of 0 would re-arm the clock at the same
// instant for ever).
TEST_F(SpectrumHost, IntervalAndSmoothAreClipped) {
    // The cases run in order on one object, so each expects the values the earlier cases left.
    // Interval lies between 3 and 5000, and a float is cut to an integer first: 2.5 becomes 2 and
    // then 3, and 70.9 becomes 70. Smooth has a floor of 1, and 100000 passes unchanged.
    t_spectrum* x = create("1024 2");
    struct Case {
        const char* message;
        int32_t interval, smooth;
    };
    const Case cases[] = {
        {"interval 1", 3, 5},     {"interval 6000", 5000, 5}, {"interval foo", 3, 5},        {"interval 2.5", 3, 5},
        {"interval 70.9", 70, 5}, {"smooth 0", 70, 1},        {"smooth 100000", 70, 100000}, {"smooth foo", 70, 1},
    };
    for (const Case& c : cases) {
        host.send("sp", 0, c.message);
        EXPECT_EQ(x->interval, c.interval) << c.message;
        EXPECT_EQ(x->smooth, c.smooth) << c.message;
    }
}

TEST_F(SpectrumHost, ASymbolIntervalAtCreationIsClippedAndTheClockStillAdvances) {
    // Symbols given as attribute arguments at creation go through the same clip as the messages in
    // the test above.
    t_spectrum* x = create("1024 2 @interval foo @smooth bar");
    EXPECT_EQ(x->interval, 3);
    EXPECT_EQ(x->smooth, 1);
    host.run_ms(100);  // returns: each tick re-arms 3 ms later
    EXPECT_DOUBLE_EQ(host.now_ms(), 100.0);
}

TEST_F(SpectrumHost, NewSampleRateReachesTheRecordButNotTheBins) {
    t_spectrum* x = create("1024 2");
    // The new rate reaches the core once DSP is switched on, but the bins keep 512 until a domain
    // message recomputes them. At 48000 Hz, 24000 Hz gives 512 and 22050 Hz gives 22050 × 1024 ÷
    // 48000 ≈ 470.4, so 470.
    host.set_sample_rate(48000);
    host.dsp(true);
    EXPECT_EQ(x->core.sample_rate(), 48000);
    EXPECT_EQ(x->core.bins().high, 512);
    host.send("sp", 0, "domain 0 24000");
    EXPECT_EQ(x->core.bins().high, 512);
    host.send("sp", 0, "domain 0 22050");
    EXPECT_EQ(x->core.bins().high, 470);
}

TEST_F(SpectrumHost, DisabledObjectLeavesItsFramesAlone) {
    t_spectrum* x = create("1024 2");
    host.audio("sp", "noise:1");
    host.dsp(true);
    host.run_samples(640);
    // Frame 0 starts at position 0, so 640 samples into a 1024-sample window leave it at 640 with
    // no transform yet.
    const int32_t p0 = x->core.position(0), p1 = x->core.position(1);
    EXPECT_EQ(p0, 640);
    // While disabled, the object neither moves its frames nor sends lists. Re-enabling resumes
    // from the held positions, so one 64-sample block moves frame 0 by exactly 64.
    host.set_disabled("sp", true);
    host.run_samples(6400);
    EXPECT_EQ(x->core.position(0), p0);
    EXPECT_EQ(x->core.position(1), p1);
    EXPECT_TRUE(lists(host.take_events()).empty());
    host.set_disabled("sp", false);
    host.run_samples(64);
    EXPECT_EQ(x->core.position(0), p0 + 64);
}

TEST_F(SpectrumHost, FirstTickAfterTenMillisecondsThenEveryInterval) {
    // Window 2: a list is ready within the first millisecond, so each tick sends.
    create("2 1 @interval 500 @smooth 1");
    host.audio("sp", "noise:2");
    host.dsp(true);
    // Over 1100 ms the ticks fall at 10, 510 and 1010; the next one, at 1510, lies past the run.
    EXPECT_EQ(list_times(1100, [](int) {}), (std::vector<double>{10, 510, 1010}));
}

TEST_F(SpectrumHost, IntervalChangeTakesEffectAtTheNextDelay) {
    create("2 1 @interval 100");
    host.audio("sp", "noise:2");
    host.dsp(true);
    const auto times = list_times(300, [&](int ms) {
        // The message arrives after the 150th millisecond has run, between the ticks at 110 and
        // 210.
        if (ms == 150) host.send("sp", 0, "interval 20");
    });
    // Ticks at 10 and 110; the tick at 210 re-arms with 20.
    EXPECT_EQ(times, (std::vector<double>{10, 110, 210, 230, 250, 270, 290}));
}

TEST_F(SpectrumHost, FailedHostAllocationLeavesASilentObject) {
    host.set_vector_size(64);
    long needed = 0;
    {
        // Counts the host allocations of one successful creation. Each k below that count then
        // lets k allocations succeed before one fails, so every allocation step of creation is
        // failed once.
        const long before = host.allocation_count();
        create("256 3");
        needed = host.allocation_count() - before;
        host.free("sp");
    }
    // The analysis block and the outgoing atoms, at least.
    ASSERT_GE(needed, 2);
    for (long k = 0; k < needed; ++k) {
        SCOPED_TRACE(k);
        host.take_events();
        host.fail_allocations_after(k);
        // Creation still succeeds and posts only the no-memory message. The -1 lifts the limit
        // before anything else allocates.
        ASSERT_TRUE(host.create("sp", "lyr.spectrum~", "256 3"));
        host.fail_allocations_after(-1);
        EXPECT_EQ(new_posts(), std::vector<std::string>{lyr::spectrum::kNoMemoryMessage});
        // The object without its analysis still gets audio, the clock, a domain message, DSP off
        // and free, and must send no lists.
        host.audio("sp", "noise:1");
        host.dsp(true);
        host.run_ms(50);
        EXPECT_TRUE(lists(host.take_events()).empty());
        host.send("sp", 0, "domain 100 5000");
        host.dsp(false);
        host.free("sp");
    }
}

TEST_F(SpectrumHost, FailedObjectAllocationCreatesNothing) {
    // When the object itself cannot be allocated, create reports failure.
    host.fail_next_object_alloc();
    EXPECT_FALSE(host.create("sp", "lyr.spectrum~", "1024 2"));
}

}  // namespace
