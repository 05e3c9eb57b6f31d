// The centroid core held bit for bit against the analyser it replaced (every
// frame with its own input, spectrum and plan; kept in tests/reference) and
// against a per-sample walk of that analyser's state: on a table of settings
// and on randomised runs with logamp changes at random samples.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "centroid_core.h"
#include "centroid_reference.h"
#include "centroid_test_support.h"
#include "transform_scratch.h"

namespace {

namespace reference = lyr::centroid::reference;
using lyr::centroid::Centroid;

// The processing as described sample by sample, on the former analyser's
// state: each sample goes to every frame in index order (store, take bin
// `position`, sum bins 1 to half_size, complete the pass at half_size,
// advance, transform when full), then the current centroid is written.
void walk_samples(reference::Centroid& c, const float* in, float* out, int32_t n) {
    const int32_t window = c.window_size;
    const int32_t half = c.half_size;
    for (int32_t k = 0; k < n; ++k) {
        const float sample = in[k];
        for (int32_t i = 0; i < c.overlap; ++i) {
            reference::Frame& f = c.frames[i];
            const int32_t p = f.position;
            f.input[p] = sample;
            if (p <= half) {
                const double re = f.spectrum[p][0];
                const double im = f.spectrum[p][1];
                float v;
                if (c.logamp == 1) {
                    // The analyser's decibel conversion, one bin at a time.
                    c.decibels(&v, &f.spectrum[p], 1, c.scale);
                } else {
                    v = static_cast<float>(re * re + im * im);
                }
                if (p > 0) {
                    c.moment_sums[i] = p * v + c.moment_sums[i];
                    c.weight_sums[i] = c.weight_sums[i] + v;
                }
                if (p == half) {
                    if (c.partial_pass[i]) {
                        c.partial_pass[i] = false;
                    } else {
                        float centroid = 0.0f;
                        if (c.weight_sums[i] != 0.0f) {
                            const double b = static_cast<double>(c.moment_sums[i]) / c.weight_sums[i];
                            const double r = c.sample_rate;
                            const double hz = b * r / window + r * 0.5 / window;
                            centroid = static_cast<float>(c.logamp == 1 ? r / 2 - hz : hz);
                        }
                        c.centroid = centroid;
                    }
                    c.moment_sums[i] = 0.0f;
                    c.weight_sums[i] = 0.0f;
                }
            }
            if (++f.position == window) {
                fftw_execute(f.plan);
                f.position = 0;
            }
        }
        out[k] = c.centroid;
    }
}

// The former analyser, made and released with its owner.
struct Former {
    reference::Centroid c;
    Former(int64_t window, int64_t overlap, int64_t logamp, float sample_rate) {
        c.logamp = static_cast<long>(logamp);
        c.sample_rate = sample_rate;
        reference::setup(c, window, overlap, TestMemory::allocator(), {});
    }
    ~Former() { reference::release(c); }
};

// Every completed pass that set the output: where in the run and its value.
struct Passes {
    int64_t offset = 0;
    std::vector<std::pair<int64_t, float>> seen;
    static void take(void* self, int32_t sample, float centroid) {
        auto* p = static_cast<Passes*>(self);
        p->seen.emplace_back(p->offset + sample, centroid);
    }
};

bool same_bits(const std::vector<float>& a, const std::vector<float>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

// First sample where two outputs differ, for the failure message.
std::size_t first_difference(const std::vector<float>& a, const std::vector<float>& b) {
    for (std::size_t t = 0; t < std::min(a.size(), b.size()); ++t)
        if (std::memcmp(&a[t], &b[t], sizeof(float)) != 0) return t;
    return std::min(a.size(), b.size());
}

TEST(CentroidAgainstFormer, TableOfSettingsAgainstTheFormerAndAPerSampleWalk) {
    const int32_t windows[] = {2, 4, 6, 10, 64, 250, 1024, 2048};
    const int32_t overlaps[] = {1, 2, 3, 5, 8};
    const std::vector<std::vector<int32_t>> vector_plans = {{1}, {64}, {4096}, {3, 0, 100, 1, 77, 512}};
    for (int32_t window : windows) {
        for (int32_t overlap : overlaps) {
            for (int32_t logamp : {0, 1}) {
                const int64_t length = std::max<int64_t>(6 * window + 333, 6500);
                const std::vector<float> signal = test_signal(length, static_cast<unsigned>(window * 10 + overlap));
                for (const auto& plan : vector_plans) {
                    SCOPED_TRACE(::testing::Message() << "window " << window << " overlap " << overlap << " logamp "
                                                      << logamp << " vectors of " << plan[0] << "...");
                    Centroid now({window, overlap, logamp, 44100.0f}, TestMemory::allocator());
                    Former former(window, overlap, logamp, 44100.0f);
                    Former walked(window, overlap, logamp, 44100.0f);
                    std::vector<float> got(signal.size()), want(signal.size()), walk(signal.size());
                    std::size_t at = 0;
                    for (std::size_t v = 0; at < signal.size(); ++v) {
                        const auto n =
                            static_cast<int32_t>(std::min<std::size_t>(plan[v % plan.size()], signal.size() - at));
                        now.process(signal.data() + at, got.data() + at, n);
                        reference::process(former.c, signal.data() + at, want.data() + at, n);
                        walk_samples(walked.c, signal.data() + at, walk.data() + at, n);
                        at += static_cast<std::size_t>(n);
                    }
                    ASSERT_TRUE(same_bits(want, walk))
                        << "the former analyser left its walk at " << first_difference(want, walk);
                    ASSERT_TRUE(same_bits(got, want)) << "first difference at sample " << first_difference(got, want);
                    for (int32_t i = 0; i < overlap; ++i) {
                        EXPECT_EQ(now.frame_position(i), former.c.frames[i].position) << "frame " << i;
                        EXPECT_EQ(now.partial_pass(i), former.c.partial_pass[i]) << "frame " << i;
                    }
                    // The comparison saw real passes: the output changed several times
                    // (a 2-sample window has one summed bin, so a constant centroid).
                    int changes = 0;
                    for (std::size_t t = 1; t < got.size(); ++t) changes += got[t] != got[t - 1];
                    if (window > 2) {
                        EXPECT_GE(changes, 3);
                    }
                }
            }
        }
    }
}

// A signal of a random kind, in stretches: noise, sines, silence, and bursts
// loud enough to overflow the single-precision power sums.
std::vector<float> random_signal(std::mt19937& rng, std::size_t length) {
    std::vector<float> s(length);
    std::size_t t = 0;
    while (t < length) {
        const std::size_t stretch = std::min<std::size_t>(length - t, 1 + rng() % 3000);
        const int kind = static_cast<int>(rng() % 5);
        const double f = std::uniform_real_distribution<double>(0.001, 3.0)(rng);
        const double level = kind == 4 ? 1e25 : std::uniform_real_distribution<double>(1e-6, 1.0)(rng);
        std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
        for (std::size_t k = 0; k < stretch; ++k, ++t) {
            switch (kind) {
                case 0: s[t] = static_cast<float>(level * noise(rng)); break;
                case 1: s[t] = static_cast<float>(level * std::sin(f * static_cast<double>(t))); break;
                case 2: s[t] = 0.0f; break;
                default:
                    s[t] = static_cast<float>(level * (std::sin(f * static_cast<double>(t)) + 0.1 * noise(rng)));
                    break;
            }
        }
    }
    return s;
}

// Random window sizes, overlaps 1 to 8, vectors of 1 to 4096 samples, logamp
// changed at random samples (a vector is split there), random sample rates:
// every output sample and every pass told to the sink, bit for bit. Every
// third trial runs with the module's shared transform arrays all held
// elsewhere, so that the analyser transforms in its own.
TEST(CentroidAgainstFormer, RandomisedRunsWithLogampChangesAtRandomSamples) {
    std::mt19937 rng(20261213);
    int compared_passes = 0;
    for (int trial = 0; trial < 120; ++trial) {
        const int32_t window = trial % 10 == 0 ? 2 * static_cast<int32_t>(1 + rng() % 4)
                                               : 2 * static_cast<int32_t>(1 + rng() % (trial % 3 == 0 ? 4096 : 700));
        const int32_t overlap = static_cast<int32_t>(1 + rng() % 8);
        const int32_t logamp = static_cast<int32_t>(rng() % 2);
        const float rate = trial % 4 == 0 ? 44100.0f : static_cast<float>(8000 + rng() % 184000);
        const std::size_t length = static_cast<std::size_t>(4 * window) + 2000 + rng() % 20000;
        const std::vector<float> signal = random_signal(rng, length);
        SCOPED_TRACE(::testing::Message() << "trial " << trial << ": window " << window << " overlap " << overlap);
        alignas(64) static double spare_in[2];
        alignas(64) static fftw_complex spare_out[2];
        std::vector<std::unique_ptr<lyr::dsp::TransformScratch>> held;
        while (trial % 3 == 1 && held.size() < lyr::dsp::TransformScratch::kPairs)
            held.push_back(std::make_unique<lyr::dsp::TransformScratch>(2, spare_in, spare_out));
        for (const auto& h : held) ASSERT_TRUE(h->shared());
        Centroid now({window, overlap, logamp, rate}, TestMemory::allocator());
        Former former(window, overlap, logamp, rate);
        Passes now_passes;
        Passes former_passes;
        now.set_pass_sink(Passes::take, &now_passes);
        former.c.pass_sink = Passes::take;
        former.c.pass_context = &former_passes;
        std::vector<float> got(length), want(length);
        std::size_t at = 0;
        const std::size_t longest = trial % 2 ? 4096 : 64;
        while (at < length) {
            auto n = static_cast<int32_t>(std::min<std::size_t>(1 + rng() % longest, length - at));
            // Now and then logamp changes at a random sample inside this vector.
            if (rng() % 4 == 0) {
                const int32_t before = static_cast<int32_t>(rng() % static_cast<uint32_t>(n));
                now_passes.offset = former_passes.offset = static_cast<int64_t>(at);
                now.process(signal.data() + at, got.data() + at, before);
                reference::process(former.c, signal.data() + at, want.data() + at, before);
                at += static_cast<std::size_t>(before);
                n -= before;
                const int64_t value =
                    rng() % 3 == 0 ? static_cast<int64_t>(rng() % 5) - 1 : (now.logamp() == 1 ? 0 : 1);
                now.set_logamp(value);
                former.c.logamp = static_cast<long>(value);
            }
            now_passes.offset = former_passes.offset = static_cast<int64_t>(at);
            now.process(signal.data() + at, got.data() + at, n);
            reference::process(former.c, signal.data() + at, want.data() + at, n);
            at += static_cast<std::size_t>(n);
        }
        ASSERT_TRUE(same_bits(got, want)) << "first difference at sample " << first_difference(got, want);
        ASSERT_EQ(now_passes.seen.size(), former_passes.seen.size());
        for (std::size_t p = 0; p < now_passes.seen.size(); ++p) {
            ASSERT_EQ(now_passes.seen[p].first, former_passes.seen[p].first) << "pass " << p;
            ASSERT_EQ(std::memcmp(&now_passes.seen[p].second, &former_passes.seen[p].second, sizeof(float)), 0)
                << "pass " << p;
        }
        compared_passes += static_cast<int>(now_passes.seen.size());
    }
    EXPECT_GT(compared_passes, 1000);
}

}  // namespace
