// lyr.centroid~ with its attribute set on a message thread while the host runs
// the signal chain on another, as in a running patch. Run under ThreadSanitizer in CI.
#include <gtest/gtest.h>

#include <cmath>

#include "centroid_record.h"
#include "embedded_host.h"
#include "threaded_attribute.h"

namespace {

TEST(CentroidThreaded, LogampSetWhileTheSignalChainRuns) {
    lyr::host::Host host;
    ASSERT_TRUE(host.create("c", "lyr.centroid~", "256 4"));
    host.audio("c", "noise:3");
    host.record("c", 0);
    host.dsp(true);
    EXPECT_GE(lyr::test::toggle_while_chain_runs(host, "c", "logamp"), 2);
    const std::vector<float>& out = host.recorded("c", 0);
    ASSERT_GE(out.size(), std::size_t{44100 - 64});
    for (float v : out) ASSERT_TRUE(std::isfinite(v)) << v;

    // Power mode from here on: noise has its centroid near a quarter of the sample rate.
    host.send("c", 0, "logamp 0");
    EXPECT_EQ(static_cast<t_centroid*>(host.instance("c"))->core.logamp(), 0);
    host.run_ms(100);
    EXPECT_NEAR(out.back(), 44100.0 / 4, 2000.0);
}

}  // namespace
