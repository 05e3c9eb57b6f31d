// lyr.centroid~ with its attribute set on a message thread while the host runs
// the signal chain on another, as in a running patch. Run under ThreadSanitizer in CI.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

#include "centroid_record.h"
#include "embedded_host.h"

namespace {

TEST(CentroidThreaded, LogampSetWhileTheSignalChainRuns) {
    lyrhost::Host host;
    ASSERT_TRUE(host.create("c", "lyr.centroid~", "256 4"));
    host.audio("c", "noise:3");
    host.record("c", 0);
    host.dsp(true);
    std::atomic<bool> done{false};
    std::thread chain([&] {
        host.run_ms(3000);
        done.store(true, std::memory_order_release);
    });
    int settings = 0;
    for (; !done.load(std::memory_order_acquire); ++settings) host.send("c", 0, settings % 2 ? "logamp 1" : "logamp 0");
    chain.join();
    EXPECT_GT(settings, 1);
    const std::vector<float>& out = host.recorded("c", 0);
    ASSERT_GE(out.size(), std::size_t{3 * 44100 - 64});
    for (float v : out) ASSERT_TRUE(std::isfinite(v)) << v;

    // Power mode from here on: noise has its centroid near a quarter of the sample rate.
    host.send("c", 0, "logamp 0");
    EXPECT_EQ(static_cast<t_centroid*>(host.instance("c"))->core.logamp, 0);
    host.run_ms(100);
    EXPECT_NEAR(out.back(), 44100.0 / 4, 2000.0);
}

}  // namespace
