// lyr.centroid~ with its attribute set on a message thread while the host runs
// the signal chain on another, as in a running patch. Run under ThreadSanitizer in CI.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

#include "centroid_record.h"
#include "embedded_host.h"
#include "host_state.h"

namespace {

// Sets a "long" attribute as the host's attribute message does (clip, then the
// setter), without the host's message bookkeeping, which belongs to the
// thread that runs the host: a message thread of a real host.
void set_long_attribute(void* x, const char* name, long value) {
    auto* object = static_cast<hostapi::t_object*>(x);
    hostapi::t_atom a;
    hostapi::atom_setlong(&a, value);
    lyr::host::attr_set_values(object, object->o_class->find_attr(name), 1, &a);
}

TEST(CentroidThreaded, LogampSetWhileTheSignalChainRuns) {
    lyr::host::Host host;
    ASSERT_TRUE(host.create("c", "lyr.centroid~", "256 4"));
    host.audio("c", "noise:3");
    host.record("c", 0);
    host.dsp(true);
    // The chain runs in 10 ms steps until the message thread has set the
    // attribute many times while it ran, and for at least a second (at most four).
    void* const object = host.instance("c");
    std::atomic<int> settings{0};
    std::atomic<bool> done{false};
    std::thread chain([&] {
        while (settings.load(std::memory_order_acquire) == 0) std::this_thread::yield();
        for (int ms = 0; ms < 4000 && (ms < 1000 || settings.load(std::memory_order_acquire) < 200); ms += 10)
            host.run_ms(10);
        done.store(true, std::memory_order_release);
    });
    for (int k = 0; !done.load(std::memory_order_acquire); ++k) {
        set_long_attribute(object, "logamp", k % 2);
        settings.fetch_add(1, std::memory_order_release);
    }
    chain.join();
    EXPECT_GE(settings.load(), 2);
    const std::vector<float>& out = host.recorded("c", 0);
    ASSERT_GE(out.size(), std::size_t{44100 - 64});
    for (float v : out) ASSERT_TRUE(std::isfinite(v)) << v;

    // Power mode from here on: noise has its centroid near a quarter of the sample rate.
    host.send("c", 0, "logamp 0");
    EXPECT_EQ(static_cast<t_centroid*>(host.instance("c"))->core.logamp, 0);
    host.run_ms(100);
    EXPECT_NEAR(out.back(), 44100.0 / 4, 2000.0);
}

}  // namespace
