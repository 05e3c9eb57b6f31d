// Decibel values of FFT bins, a run at a time:
//   v = 20 * log10(sqrt(re^2 + im^2) * scale)   in double precision,
// narrowed to float; every 32-bit value below -126 becomes exactly -126 (the
// floor of the decibel scale), a NaN stays NaN.
//
// The logarithm is SLEEF's vector log10 at 1.0 ulp in a vector build this
// processor runs (AVX-512, AVX2 or SSE2; see best_decibel_build), taken as 10 log10(power *
// scale^2) except within a hair of 0 dB; most values are settled first by
// SLEEF's cheaper 3.5-ulp logarithm, wherever that cannot change the float
// result (decibels_vector.h). The float results are those of the C library's
// log10 or one unit in the last place away. Every bin of a run goes through
// the same vector function, the last few padded to a full vector, so a value
// never depends on where its bin falls in a run: a run of one bin gives the
// bits of the same bin in a longer run. Without SLEEF (or off x86) the C
// library's log10 is used.
#pragma once

#include <fftw3.h>

#include <cstdint>
#include <span>

namespace lyr::dsp {

// Lowest value of the decibel scale.
inline constexpr float kDecibelFloor = -126.0f;

// out[k] = decibels of bins[k], for k in [0, count).
using DecibelLoop = void (*)(float* out, const fftw_complex* bins, int32_t count, double scale);
// The same from powers: out[k] = decibels of a bin whose re * re + im * im
// (products and sum each rounded to double) is powers[k]. Gives the bits of
// the DecibelLoop of the same build on that bin, one bin alone as in a run.
using DecibelPowerLoop = void (*)(float* out, const double* powers, int32_t count, double scale);

// re * re + im * im of a bin, rounded as the decibel loops round it (the
// build does not contract products into sums).
inline double bin_power(const fftw_complex& bin) { return bin[0] * bin[0] + bin[1] * bin[1]; }

enum class DecibelBuild { libm, sse2, avx2, avx512 };

// The loop of a build, or null when this build of the library or this
// processor lacks it.
DecibelLoop decibel_loop(DecibelBuild build);
// The loop of a build that takes SLEEF's 1-ulp log10 for every value: what
// decibel_loop(build) gives, bit for bit, at more cost. The reference for
// tests and benchmarks.
DecibelLoop accurate_decibel_loop(DecibelBuild build);
// The loops from powers, alike.
DecibelPowerLoop decibel_power_loop(DecibelBuild build);
DecibelPowerLoop accurate_decibel_power_loop(DecibelBuild build);
// The build analysers take: the widest vector build this processor runs,
// unless a narrower one runs clearly faster here (the C library's only where
// there is no vector build). Wider builds are usually faster, but not always: on some processors the AVX-512 logarithm
// has been measured at ten times the time of the AVX2 one, depending on where the library's code lies in memory. So
// every build's loop is timed once, on the first call (when the first analyser is made, not on the audio thread; about
// a tenth of a millisecond). The vector builds give the same bits, so the choice changes only the time taken.
DecibelBuild best_decibel_build();
// The rule of that choice, given each build's time for the same values
// (`seconds[i]` for `builds[i]`, narrowest first): the widest build, unless a
// narrower one takes less than kNarrowerMargin of the time of the one chosen
// so far (looking from the widest down).
inline constexpr double kNarrowerMargin = 0.75;
DecibelBuild faster_decibel_build(std::span<const DecibelBuild> builds, std::span<const double> seconds);
inline DecibelLoop decibel_loop() { return decibel_loop(best_decibel_build()); }
inline DecibelPowerLoop decibel_power_loop() { return decibel_power_loop(best_decibel_build()); }
// Every build this processor runs, libm first.
std::span<const DecibelBuild> decibel_builds();
const char* decibel_build_name(DecibelBuild build);

// One value through the C library: 20 * log10(m) narrowed to float, floored.
float decibels_libm(double m);

}  // namespace lyr::dsp
