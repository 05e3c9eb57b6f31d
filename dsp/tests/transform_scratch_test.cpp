/*
 * Tests the borrowing of shared transform arrays. While fewer than kPairs borrows are alive, each
 * gets a distinct shared pair on a 64-byte boundary. Once all pairs are held, or the window
 * exceeds kMaxWindow, a borrow gets the caller's own arrays, and destroying a borrow frees its
 * pair. The threaded test checks that two live borrows never hold the same pair.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "transform_scratch.h"

namespace {

using lyr::dsp::TransformScratch;

// The 64-byte boundary that shared plans need.
bool aligned(const void* p) { return reinterpret_cast<std::uintptr_t>(p) % 64 == 0; }

TEST(TransformScratch, SharedPairsWhileFreeThenTheAnalysersOwn) {
    // Static, so alignas holds and the arrays outlive every borrow: 16 doubles in, 16 / 2 + 1 = 9
    // bins out.
    alignas(64) static double own_in[16];
    alignas(64) static fftw_complex own_out[9];
    {
        // Every borrow here is released when this block ends, which the check after it relies on.
        std::vector<std::unique_ptr<TransformScratch>> held;
        for (int32_t k = 0; k < TransformScratch::kPairs; ++k) {
            held.push_back(std::make_unique<TransformScratch>(16, own_in, own_out));
            EXPECT_TRUE(held.back()->shared());
            EXPECT_NE(held.back()->in(), own_in);
            EXPECT_TRUE(aligned(held.back()->in()) && aligned(held.back()->out()));
            // Each new pair differs from every earlier one.
            for (std::size_t j = 0; j + 1 < held.size(); ++j) EXPECT_NE(held[j]->in(), held.back()->in());
        }
        // Every pair in use: the analyser's own arrays, at once.
        const TransformScratch busy(16, own_in, own_out);
        EXPECT_FALSE(busy.shared());
        EXPECT_EQ(busy.in(), own_in);
        EXPECT_EQ(busy.out(), own_out);
    }
    // Given back: shared again.
    EXPECT_TRUE(TransformScratch(16, own_in, own_out).shared());
    // Too large a window for the shared pairs.
    EXPECT_FALSE(TransformScratch(TransformScratch::kMaxWindow + 2, own_in, own_out).shared());
}

TEST(TransformScratch, ThreadsNeverHoldTheSamePair) {
    constexpr int kThreads = 6;
    std::atomic<int> overlaps{0}, shared{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            // thread_local, so each thread's fallback arrays are its own; shared fallback arrays
            // would show up as false overlaps.
            alignas(64) static thread_local double own_in[64];
            alignas(64) static thread_local fftw_complex own_out[33];
            for (int r = 0; r < 20000; ++r) {
                const TransformScratch s(64, own_in, own_out);
                if (s.shared()) shared.fetch_add(1, std::memory_order_relaxed);
                // Fill with this thread's mark and read it back: another holder would show.
                for (int k = 0; k < 64; ++k) s.in()[k] = t;
                for (int k = 0; k < 64; ++k)
                    if (s.in()[k] != t) {
                        overlaps.fetch_add(1, std::memory_order_relaxed);
                        break;
                    }
            }
        });
    }
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(overlaps.load(), 0);
    // At least one borrow got a shared pair, so the mark check covered shared pairs and not only
    // own arrays.
    EXPECT_GT(shared.load(), 0);
}

}  // namespace
