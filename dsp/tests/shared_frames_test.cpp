// The pieces the signal analysers share: the input ring, the aligned block
// layout, and the shared transform plans.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

#include "aligned_block.h"
#include "sample_ring.h"
#include "shared_plan.h"

namespace {

// The ring's window is always the last `size` samples written (silence before
// the first), whatever the sizes of the writes.
TEST(SampleRing, WindowIsTheLastSamplesOldestFirst) {
    // A fixed seed makes the sequence of write sizes the same on every run.
    std::mt19937 rng(1);
    for (const int32_t size : {1, 2, 7, 64, 1024}) {
        // One spare element past the ring, set to 9.0 as a guard: it must still hold 9.0 after
        // every write.
        std::vector<float> storage(static_cast<std::size_t>(size) + 1, 9.0f);
        lyr::dsp::SampleRing ring;
        ring.attach(storage.data(), size);
        // The expected history starts with `size` zeros, so windows taken before enough writes
        // show silence in front.
        std::vector<float> history(static_cast<std::size_t>(size), 0.0f);  // silence before the first sample
        // Counting numbers make any lost or reordered sample show. At most 200 writes of up to
        // 3073 samples stay far below 2^24, so every value is exact in a float.
        float next = 1.0f;
        for (int write = 0; write < 200; ++write) {
            // n runs from 0 to 3 * size + 1: empty writes, short ones and writes several rings
            // long. For size 1 that is 0 to 4.
            const auto n = static_cast<int32_t>(rng() % static_cast<uint32_t>(3 * size + 2));
            std::vector<float> block(static_cast<std::size_t>(n));
            for (float& s : block) s = next++;
            ring.write(block.data(), n);
            history.insert(history.end(), block.begin(), block.end());
            std::vector<double> window(static_cast<std::size_t>(size));
            ring.window(window.data());
            // Window sample k must be the (size - k)-th from the end of the history: k = 0 is the
            // oldest, k = size - 1 the latest written.
            for (int32_t k = 0; k < size; ++k)
                ASSERT_EQ(window[static_cast<std::size_t>(k)],
                          history[history.size() - static_cast<std::size_t>(size - k)])
                    << "size " << size << " write " << write << " sample " << k;
            ASSERT_EQ(storage.back(), 9.0f) << "written past the ring";
        }
    }
}

TEST(BlockLayout, ArraysAlignedApartInsideTheBlock) {
    lyr::dsp::BlockLayout layout;
    // Odd sizes such as 3 and 1 leave the next place misaligned, so each `place` must round up.
    const std::size_t sizes[] = {4096, 3, 8200, 1, 64};
    std::size_t offsets[5];
    for (int i = 0; i < 5; ++i) offsets[i] = layout.place(sizes[i]);
    // Shifting the storage in steps of 8 bytes moves the block off whatever alignment the vector
    // gave, so `start` must find an aligned start inside it.
    for (std::size_t shift = 0; shift < 64; shift += 8) {
        std::vector<std::byte> raw(layout.block_bytes() + shift);
        void* block = raw.data() + shift;
        std::byte* start = lyr::dsp::BlockLayout::start(block);
        for (int i = 0; i < 5; ++i) {
            std::byte* array = lyr::dsp::BlockLayout::at<std::byte>(start, offsets[i]);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(array) % lyr::dsp::kBlockAlignment, 0u);
            if (i > 0) {
                // Arrays follow one another in the order placed and never overlap.
                EXPECT_GE(offsets[i], offsets[i - 1] + sizes[i - 1]);
            }
            // Each array must end within block_bytes, which must therefore leave room for whatever
            // `start` skipped.
            EXPECT_LE(array + sizes[i], static_cast<std::byte*>(block) + layout.block_bytes()) << "array " << i;
        }
    }
}

// One plan per size, counted by reference, destroyed with the last holder.
TEST(SharedPlan, OnePlanPerWindowSizeCountedByReference) {
    // Counts are checked relative to this one, so plans held elsewhere do not matter.
    const int32_t before = lyr::dsp::SharedPlan::plans_held();
    {
        lyr::dsp::SharedPlan a = lyr::dsp::SharedPlan::of_size(512);
        lyr::dsp::SharedPlan b = lyr::dsp::SharedPlan::of_size(512);
        lyr::dsp::SharedPlan c = lyr::dsp::SharedPlan::of_size(256);
        ASSERT_TRUE(a && b && c);
        // Two sizes make two plans: a and b hold the same 512-sample plan.
        EXPECT_EQ(lyr::dsp::SharedPlan::plans_held(), before + 2);
        a.reset();
        EXPECT_FALSE(a);
        // b still holds the 512 plan, so dropping a destroys nothing.
        EXPECT_EQ(lyr::dsp::SharedPlan::plans_held(), before + 2);
        lyr::dsp::SharedPlan moved = std::move(b);
        EXPECT_FALSE(b);
        EXPECT_EQ(moved.window_size(), 512);
        // c's hold on 256 moves into `moved` unchanged, so only the 512 plan goes.
        moved = std::move(c);  // drops the last 512
        EXPECT_EQ(lyr::dsp::SharedPlan::plans_held(), before + 1);
    }
    // Leaving the scope drops the last 256 holder; a, b and c are already empty.
    EXPECT_EQ(lyr::dsp::SharedPlan::plans_held(), before);
    // A one-sample window yields an empty plan.
    EXPECT_FALSE(lyr::dsp::SharedPlan::of_size(1));
}

// Shared plans run on each caller's own aligned arrays give the bits of a
// plan of one's own, also from several threads at once.
TEST(SharedPlan, TransformsOnOwnArraysMatchAPrivatePlan) {
    // Sizes 2 and 6 cover the smallest window and one that is not a power of two.
    for (const int32_t n : {2, 6, 256, 1024, 4096}) {
        const auto bins = static_cast<std::size_t>(n / 2 + 1);
        std::vector<double> signal(static_cast<std::size_t>(n));
        std::mt19937 rng(static_cast<uint32_t>(n));
        // Values in [-0.5, 0.5), rounded to float and held as double, like samples widened from
        // floats.
        for (double& s : signal) s = static_cast<float>(static_cast<double>(rng()) / 4294967296.0 - 0.5);
        auto* in = static_cast<double*>(fftw_malloc(sizeof(double) * signal.size()));
        auto* want = static_cast<fftw_complex*>(fftw_malloc(sizeof(fftw_complex) * bins));
        fftw_plan own;
        {
            // FFTW planning and plan destruction are not thread-safe, so the private plan is made
            // and destroyed under the lock SharedPlan exposes.
            const std::lock_guard<std::mutex> held(lyr::dsp::SharedPlan::planner_lock());
            own = fftw_plan_dft_r2c_1d(n, in, want, FFTW_ESTIMATE);
        }
        std::memcpy(in, signal.data(), sizeof(double) * signal.size());
        fftw_execute(own);

        const lyr::dsp::SharedPlan plan = lyr::dsp::SharedPlan::of_size(n);
        ASSERT_TRUE(plan);
        // -1 marks a thread that never stored its count.
        std::vector<int> mismatches(4, -1);
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t) {
            threads.emplace_back([&, t] {
                lyr::dsp::BlockLayout layout;
                const std::size_t at_in = layout.place(sizeof(double) * signal.size());
                const std::size_t at_out = layout.place(sizeof(fftw_complex) * bins);
                // Each thread shifts its storage by 8 * t bytes, so the aligned arrays sit at
                // different places in raw memory.
                std::vector<std::byte> block(layout.block_bytes() + 8 * static_cast<std::size_t>(t));
                std::byte* start = lyr::dsp::BlockLayout::start(block.data() + 8 * t);
                auto* my_in = lyr::dsp::BlockLayout::at<double>(start, at_in);
                auto* my_out = lyr::dsp::BlockLayout::at<fftw_complex>(start, at_out);
                int bad = 0;
                for (int round = 0; round < 50; ++round) {
                    std::memcpy(my_in, signal.data(), sizeof(double) * signal.size());
                    plan.transform(my_in, my_out);
                    // memcmp compares bits: the result must match exactly, with no tolerance.
                    bad += std::memcmp(my_out, want, sizeof(fftw_complex) * bins) != 0;
                }
                mismatches[static_cast<std::size_t>(t)] = bad;
            });
        }
        for (std::thread& t : threads) t.join();
        for (int bad : mismatches) EXPECT_EQ(bad, 0) << "window " << n;
        {
            const std::lock_guard<std::mutex> held(lyr::dsp::SharedPlan::planner_lock());
            fftw_destroy_plan(own);
        }
        fftw_free(in);
        fftw_free(want);
    }
}

}  // namespace
