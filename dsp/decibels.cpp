/*
 * Maps each decibel build to its loop: the C library's per-bin loop and, with SLEEF, the SSE2,
 * AVX2 and AVX-512 vector loops, each in plain and accurate form and from bins or from powers.
 * decibel_builds lists the builds this processor runs, fixed on the first call. best_decibel_build
 * times the vector builds once on fixed powers, applies faster_decibel_build's margin rule, and
 * keeps the result for later calls.
 */
#include "decibels.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#if LYR_HAVE_SLEEF
#include "decibels_vector.h"
#endif

namespace lyr::dsp {

namespace {

// Forms the magnitude from re and im, multiplies it by scale, then makes one C library call per
// bin.
void loop_libm(float* out, const fftw_complex* bins, int32_t count, double scale) {
    for (int32_t k = 0; k < count; ++k)
        out[k] = decibels_libm(std::sqrt(bins[k][0] * bins[k][0] + bins[k][1] * bins[k][1]) * scale);
}

void loop_libm_powers(float* out, const double* powers, int32_t count, double scale) {
    for (int32_t k = 0; k < count; ++k) out[k] = decibels_libm(std::sqrt(powers[k]) * scale);
}

#if LYR_HAVE_SLEEF
// Adapts a vector function on interleaved doubles to the DecibelLoop signature by viewing each
// fftw_complex as its two doubles, re then im.
template <void (*Build)(float*, const double*, int32_t, double)>
void loop_vector(float* out, const fftw_complex* bins, int32_t count, double scale) {
    Build(out, reinterpret_cast<const double*>(bins), count, scale);
}

bool runs(DecibelBuild build) {
    switch (build) {
        case DecibelBuild::libm: return true;
        case DecibelBuild::sse2: return true;  // every x86-64 processor
        case DecibelBuild::avx2: return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
        case DecibelBuild::avx512: return __builtin_cpu_supports("avx512f");
    }
    return false;
}
constexpr DecibelBuild kAll[] = {DecibelBuild::libm, DecibelBuild::sse2, DecibelBuild::avx2, DecibelBuild::avx512};
#else
bool runs(DecibelBuild build) { return build == DecibelBuild::libm; }
constexpr DecibelBuild kAll[] = {DecibelBuild::libm};
#endif

// Filters kAll in order by what this processor runs, so libm stays first and the list holds at
// most four builds.
struct Builds {
    DecibelBuild list[4];
    int count = 0;
    Builds() {
        for (DecibelBuild b : kAll)
            if (runs(b)) list[count++] = b;
    }
};

}  // namespace

float decibels_libm(double m) {
    float v = static_cast<float>(20.0 * std::log10(m));
    // A result below -126, with a small tolerance after narrowing, becomes the floor. log10(0) =
    // -inf is floored too, while a NaN fails the comparison and stays NaN.
    if (v < -126.000001) v = kDecibelFloor;
    return v;
}

namespace {

// Returns null when the processor lacks the build, and also for every vector build when built
// without SLEEF.
DecibelLoop loop_of(DecibelBuild build, [[maybe_unused]] bool accurate) {  // unused without SLEEF
    if (!runs(build)) return nullptr;
    switch (build) {
        case DecibelBuild::libm: return loop_libm;
#if LYR_HAVE_SLEEF
        case DecibelBuild::sse2:
            return accurate ? loop_vector<vector_decibels::sse2_accurate> : loop_vector<vector_decibels::sse2>;
        case DecibelBuild::avx2:
            return accurate ? loop_vector<vector_decibels::avx2_accurate> : loop_vector<vector_decibels::avx2>;
        case DecibelBuild::avx512:
            return accurate ? loop_vector<vector_decibels::avx512_accurate> : loop_vector<vector_decibels::avx512>;
#endif
        default: return nullptr;
    }
}

DecibelPowerLoop power_loop_of(DecibelBuild build, [[maybe_unused]] bool accurate) {
    if (!runs(build)) return nullptr;
    switch (build) {
        case DecibelBuild::libm: return loop_libm_powers;
#if LYR_HAVE_SLEEF
        case DecibelBuild::sse2: return accurate ? vector_decibels::sse2_accurate_powers : vector_decibels::sse2_powers;
        case DecibelBuild::avx2: return accurate ? vector_decibels::avx2_accurate_powers : vector_decibels::avx2_powers;
        case DecibelBuild::avx512:
            return accurate ? vector_decibels::avx512_accurate_powers : vector_decibels::avx512_powers;
#endif
        default: return nullptr;
    }
}

}  // namespace

DecibelLoop decibel_loop(DecibelBuild build) { return loop_of(build, false); }
DecibelLoop accurate_decibel_loop(DecibelBuild build) { return loop_of(build, true); }
DecibelPowerLoop decibel_power_loop(DecibelBuild build) { return power_loop_of(build, false); }
DecibelPowerLoop accurate_decibel_power_loop(DecibelBuild build) { return power_loop_of(build, true); }

std::span<const DecibelBuild> decibel_builds() {
    static const Builds builds;
    return {builds.list, static_cast<std::size_t>(builds.count)};
}

DecibelBuild faster_decibel_build(std::span<const DecibelBuild> builds, std::span<const double> seconds) {
    // Starts at the widest (last) build and walks narrower ones against the current choice. For
    // seconds {1.0, 1.0, 1.2}, neither 1.0 is below 0.75 × 1.2 = 0.9, so the widest stays. For
    // {1.0, 2.0, 3.0}, 2.0 < 2.25 picks the middle, then 1.0 < 1.5 the narrowest. builds must not
    // be empty.
    std::size_t chosen = builds.size() - 1;
    for (std::size_t b = builds.size() - 1; b-- > 0;) {
        if (seconds[b] < kNarrowerMargin * seconds[chosen]) chosen = b;
    }
    return builds[chosen];
}

namespace {

// Every vector build's loop on the same powers (a spread of levels, as bins
// have), a few rounds in turn; each build's quickest round counts. The C
// library's loop is not a candidate where vector builds exist: its values
// may differ from theirs in the last place.
DecibelBuild measured_decibel_build() {
    std::span<const DecibelBuild> builds = decibel_builds();
    // Drops libm, the first entry, only when a vector build exists; otherwise libm alone is timed
    // and chosen.
    if (builds.size() > 1) builds = builds.subspan(1);
    constexpr int32_t kValues = 512;
    constexpr int kRounds = 5;
    double powers[kValues];
    float out[kValues];
    // Powers cycle through 97 levels from 1e-6 upward in steps of 0.12 decades; for example, k =
    // 96 gives 10^5.52.
    for (int32_t k = 0; k < kValues; ++k) powers[k] = std::pow(10.0, (k % 97) * 0.12 - 6.0);
    double seconds[4] = {};
    // Round 0 is discarded, and rounds 1 to 5 keep each build's minimum; builds take turns within
    // each round.
    for (int round = 0; round <= kRounds; ++round) {
        for (std::size_t b = 0; b < builds.size(); ++b) {
            const DecibelPowerLoop loop = decibel_power_loop(builds[b]);
            const auto start = std::chrono::steady_clock::now();
            loop(out, powers, kValues, 0.01);
            const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (round == 0) continue;  // the first round only brings the code in
            seconds[b] = round == 1 ? took : std::min(seconds[b], took);
        }
    }
    return faster_decibel_build(builds, {seconds, builds.size()});
}

}  // namespace

DecibelBuild best_decibel_build() {
    // A function-local static, so the measurement runs on the first call only.
    static const DecibelBuild chosen = measured_decibel_build();
    return chosen;
}

const char* decibel_build_name(DecibelBuild build) {
    switch (build) {
        case DecibelBuild::libm: return "libm";
        case DecibelBuild::sse2: return "sse2";
        case DecibelBuild::avx2: return "avx2";
        case DecibelBuild::avx512: return "avx512";
    }
    return "?";
}

}  // namespace lyr::dsp
