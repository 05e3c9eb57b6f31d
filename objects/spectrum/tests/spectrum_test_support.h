// Helpers shared by the spectrum analyser's tests.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "spectrum_core.h"

namespace spectrum_test {

struct Lines {
    std::vector<std::string> lines;
    lyr::core::Reporter reporter() {
        lyr::core::Reporter r;
        r.context = this;
        r.line = [](void* context, const char* text) { static_cast<Lines*>(context)->lines.emplace_back(text); };
        return r;
    }
};

struct SentList {
    int32_t frame;
    std::vector<float> values;
};

struct Sent {
    std::vector<SentList> lists;
    static void sink(void* context, int32_t frame, const float* values, int32_t count) {
        static_cast<Sent*>(context)->lists.push_back(SentList{frame, std::vector<float>(values, values + count)});
    }
};

// The poll's settings, as a tick hands them to the core.
struct PollSettings {
    int32_t logfreq = 0;
    int32_t smooth = 1;
    int32_t resize = 0;
};

inline int32_t poll(lyr::spectrum::Spectrum& s, Sent& sent, PollSettings settings = {0, 1, 0}) {
    s.set_logfreq(settings.logfreq);
    s.set_smooth(settings.smooth);
    s.set_resize(settings.resize);
    return s.poll(&Sent::sink, &sent);
}

// A block in the amplitude scale `logamp`.
inline void process(lyr::spectrum::Spectrum& s, const float* samples, int32_t n, int32_t logamp) {
    s.set_logamp(logamp);
    s.process({samples, static_cast<std::size_t>(n)});
}

// Several sines plus noise, deterministic.
inline std::vector<float> test_signal(std::size_t count, uint32_t seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> noise(-0.1f, 0.1f);
    std::vector<float> x(count);
    for (std::size_t t = 0; t < count; ++t) {
        const double tt = static_cast<double>(t);
        x[t] = static_cast<float>(0.5 * std::sin(0.0613 * tt) + 0.25 * std::sin(0.4 * tt + 1.0) +
                                  0.125 * std::sin(2.1 * tt)) +
               noise(rng);
    }
    return x;
}

}  // namespace spectrum_test

namespace lyr::spectrum {

// The tests' view of the poll's smoothing step.
struct SpectrumInternals {
    // The list as the poll sends it after smoothing.
    static void smooth(Spectrum& s, float* list, int32_t n, int32_t smooth) {
        s.set_smooth(smooth);
        s.blend_smoothed(list, n);
        std::copy_n(s.smooth_buffer_, n, list);
    }
    static int32_t smooth_primed(const Spectrum& s) { return s.smooth_primed_; }
    static const float* smoothed(const Spectrum& s) { return s.smooth_buffer_; }
};

}  // namespace lyr::spectrum

namespace lyr::spectrum::test {

// A setting the comparison tests run: window size, overlap, the vector sizes
// fed in turn, and the domain edges (none: the full domain).
struct Sweep {
    int32_t window_size, overlap;
    std::vector<int32_t> vector_sizes;  // cycled through
    std::optional<float> low, high;
};

// The settings every comparison runs: window sizes from 2 to 4096, odd ones,
// overlaps 1 to 8, vectors of 0 to 4096 samples, narrow and edge domains.
inline std::vector<Sweep> common_sweeps() {
    return {
        {1024, 2, {64}, std::nullopt, std::nullopt},
        {1024, 4, {64}, 100.0f, 5000.0f},
        {256, 8, {64, 1, 0, 100}, std::nullopt, std::nullopt},
        {1000, 3, {7, 64, 333}, 50.0f, 20000.0f},
        {2048, 5, {512}, std::nullopt, std::nullopt},
        {64, 1, {64, 128, 3}, std::nullopt, std::nullopt},
        {16, 7, {5, 64, 1}, std::nullopt, std::nullopt},
        {6, 4, {1, 2, 13}, std::nullopt, std::nullopt},
        {4, 6, {3, 64}, std::nullopt, std::nullopt},  // frames sharing a start position
        {2, 2, {1, 5}, std::nullopt, std::nullopt},
        {1024, 2, {4096, 17}, 1000.0f, 1010.0f},  // a domain narrower than a bin
        {4096, 4, {64, 256}, 22049.0f, 22050.0f},
    };
}

}  // namespace lyr::spectrum::test
