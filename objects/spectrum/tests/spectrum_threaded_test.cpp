// The analysis on one thread, the poll on another, as the audio thread and the
// scheduler thread run them in a host. Run under ThreadSanitizer in CI.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <thread>
#include <unordered_map>
#include <vector>

#include "embedded_host.h"
#include "spectrum_core.h"
#include "spectrum_record.h"
#include "spectrum_reference.h"
#include "spectrum_test_support.h"
#include "threaded_attribute.h"

using namespace lyr::spectrum;

namespace {

constexpr int32_t kWindow = 64;
constexpr int32_t kOverlap = 4;
constexpr int32_t kVector = 64;
constexpr int64_t kVectors = 100000;

uint64_t signature(const float* values, int32_t count) {
    uint64_t h = 1469598103934665603ull ^ static_cast<uint64_t>(count);
    const auto* bytes = reinterpret_cast<const unsigned char*>(values);
    for (std::size_t k = 0; k < sizeof(float) * static_cast<std::size_t>(count); ++k) {
        h ^= bytes[k];
        h *= 1099511628211ull;
    }
    return h;
}

int32_t logamp_of(int64_t vector) { return static_cast<int32_t>((vector / 1000) % 2); }

struct Receiver {
    // Per frame: signature of each completed list -> its completion number.
    std::vector<std::unordered_map<uint64_t, int64_t>> completed;
    std::vector<int64_t> last;  // completion number of the last list received, per frame
    int64_t received = 0, unknown = 0, out_of_order = 0;

    static void sink(void* context, int32_t frame, const float* values, int32_t count) {
        auto* r = static_cast<Receiver*>(context);
        ++r->received;
        const auto it = r->completed[frame].find(signature(values, count));
        if (it == r->completed[frame].end()) {
            ++r->unknown;
            return;
        }
        if (it->second <= r->last[frame]) ++r->out_of_order;
        r->last[frame] = it->second;
    }
};

TEST(SpectrumThreaded, EveryListPolledOnAnotherThreadIsOneTheFrameCompleted) {
    const std::vector<float> x = spectrum_test::test_signal(static_cast<std::size_t>(kVectors * kVector), 99);

    // What each frame completes, in order, from the per-sample model.
    Receiver receiver;
    receiver.completed.resize(kOverlap);
    receiver.last.assign(kOverlap, -1);
    std::vector<int64_t> completions(kOverlap, 0);
    {
        spectrum_test::Reference ref(kWindow, kOverlap, 0, kWindow / 2);
        ref.on_complete = [&](int32_t frame, const std::vector<float>& list) {
            receiver.completed[frame].emplace(signature(list.data(), static_cast<int32_t>(list.size())),
                                              completions[frame]++);
        };
        for (int64_t v = 0; v < kVectors; ++v) ref.process(x.data() + v * kVector, kVector, logamp_of(v));
    }

    Spectrum s({.window_size = kWindow, .overlap = kOverlap, .sample_rate = 44100});
    ASSERT_TRUE(s.holds_analysis());
    std::atomic<bool> done{false};
    std::thread audio([&] {
        for (int64_t v = 0; v < kVectors; ++v) spectrum_test::process(s, x.data() + v * kVector, kVector, logamp_of(v));
        done.store(true, std::memory_order_release);
    });
    std::thread scheduler([&] {
        s.set_smooth(1);  // lists pass unchanged
        while (!done.load(std::memory_order_acquire)) s.poll(&Receiver::sink, &receiver);
        s.poll(&Receiver::sink, &receiver);  // what completed last
    });
    audio.join();
    scheduler.join();

    RecordProperty("lists_received", std::to_string(receiver.received));
    EXPECT_EQ(receiver.unknown, 0) << "lists that no frame completed (torn or half refreshed)";
    EXPECT_EQ(receiver.out_of_order, 0);
    for (int32_t i = 0; i < kOverlap; ++i) {
        ASSERT_GT(completions[i], kVectors - 10);
        EXPECT_EQ(receiver.last[i], completions[i] - 1) << "frame " << i << ": the last completion was lost";
    }
    EXPECT_GE(receiver.received, kOverlap);
}

TEST(SpectrumThreaded, DomainSetOnAThirdThreadArrivesAsOneConsistentPair) {
    const std::vector<float> x = spectrum_test::test_signal(static_cast<std::size_t>(kVector) * 1000, 5);
    Spectrum s({.window_size = kWindow, .overlap = kOverlap, .sample_rate = 44100});
    ASSERT_TRUE(s.holds_analysis());
    // 1000..5000 Hz gives bins 1..7 (6 entries), 10000..20000 Hz bins 14..29 (15 entries);
    // a pair mixed from the two would give 28 or 0 entries.
    std::atomic<bool> done{false};
    std::vector<int32_t> counts;
    std::thread audio([&] {
        for (int64_t v = 0; v < kVectors; ++v) spectrum_test::process(s, x.data() + (v % 1000) * kVector, kVector, 0);
        done.store(true, std::memory_order_release);
    });
    std::thread messages([&] {
        for (int k = 0; !done.load(std::memory_order_acquire); ++k) {
            if (k % 2) s.set_domain(1000.0f, 5000.0f);
            else s.set_domain(10000.0f, 20000.0f);
            std::this_thread::yield();
        }
    });
    std::thread scheduler([&] {
        auto sink = [](void* context, int32_t, const float*, int32_t count) {
            static_cast<std::vector<int32_t>*>(context)->push_back(count);
        };
        while (!done.load(std::memory_order_acquire)) s.poll(sink, &counts);
    });
    audio.join();
    messages.join();
    scheduler.join();
    ASSERT_FALSE(counts.empty());
    for (int32_t c : counts) ASSERT_TRUE(c == 6 || c == 15 || c == 32) << c;
}

// "logamp" set on a message thread while the host runs the signal chain on
// another: the perform routine reads the field the attribute writes.
TEST(SpectrumThreaded, LogampSetWhileTheSignalChainRuns) {
    lyr::host::Host host;
    // One tick at 10 ms, the next 5 s later, after the run (the chain stops
    // long before that): the chain thread runs perform routines and nothing else.
    ASSERT_TRUE(host.create("sp", "lyr.spectrum~", "256 4 @interval 5000"));
    host.audio("sp", "noise:7");
    host.dsp(true);
    host.run_ms(20);
    host.take_events();
    EXPECT_GE(lyr::test::toggle_while_chain_runs(host, "sp", "logamp"), 2);
    host.send("sp", 0, "logamp 1");
    EXPECT_EQ(static_cast<t_spectrum*>(host.instance("sp"))->logamp, 1);
    // The analysis went on: the next tick sends every frame's list, in decibels.
    host.run_ms(5100 - host.now_ms());
    int lists = 0;
    for (const lyr::host::Event& e : host.take_events()) {
        if (e.is_post) continue;
        ++lists;
        for (double v : e.values()) ASSERT_TRUE(std::isfinite(v) && v >= -126.0 && v < 40.0) << v;
    }
    EXPECT_EQ(lists, 4);
}

}  // namespace
