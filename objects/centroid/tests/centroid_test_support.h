// What the centroid core tests share: console lines, a counting allocator and
// a test signal.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "core_support.h"

namespace {

// Console lines, collected.
struct Lines {
    std::vector<std::string> lines;
    lyr::core::Reporter reporter() {
        lyr::core::Reporter r;
        r.line = [](void* self, const char* text) { static_cast<Lines*>(self)->lines.emplace_back(text); };
        r.context = this;
        return r;
    }
};

// An allocator that counts what is outstanding, can refuse after a number of
// calls or above a size, and aligns every block alike so that two analysers
// get the same FFTW plans.
struct TestMemory {
    static inline long calls = 0;
    static inline long outstanding = 0;
    static inline long fail_after = -1;            // refuse every call after this many; -1 never
    static inline std::size_t largest = SIZE_MAX;  // refuse blocks above this many bytes
    static inline std::size_t largest_asked = 0;

    static void reset() {
        calls = 0;
        outstanding = 0;
        fail_after = -1;
        largest = SIZE_MAX;
        largest_asked = 0;
    }
    static lyr::core::Allocator allocator() {
        lyr::core::Allocator a;
        a.allocate = [](std::size_t bytes) -> void* {
            largest_asked = std::max(largest_asked, bytes);
            if (fail_after >= 0 && calls >= fail_after) return nullptr;
            ++calls;
            if (bytes > largest) return nullptr;
            // Aligned new rather than aligned_alloc, which Windows' C runtime lacks.
            void* p = ::operator new ((bytes + 63) / 64 * 64, std::align_val_t{64}, std::nothrow);
            if (p) ++outstanding;
            return p;
        };
        a.release = [](void* p) {
            if (p) --outstanding;
            ::operator delete (p, std::align_val_t{64});
        };
        return a;
    }
};

// Sines, noise and stretches of silence.
inline std::vector<float> test_signal(int64_t length, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> noise(-0.2f, 0.2f);
    std::vector<float> s(static_cast<std::size_t>(length));
    for (int64_t t = 0; t < length; ++t) {
        const double x = 0.5 * std::sin(0.031 * t) + 0.25 * std::sin(0.57 * t + 1.0) + noise(rng);
        const bool silent = (t / 700) % 5 == 3;
        s[static_cast<std::size_t>(t)] = silent ? 0.0f : static_cast<float>(x);
    }
    return s;
}

}  // namespace
