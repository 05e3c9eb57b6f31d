// The vector builds of the decibel loop, each in its own translation unit
// compiled for its instruction set. Bins are interleaved (re, im) doubles.
// Only intrinsics and SLEEF in those units: no inline code that the rest of
// the program could end up sharing.
//
// Every build computes the same values, in two steps:
//
// Accurate: 10 log10(power * scale^2) with SLEEF's 1-ulp log10, which skips
// the square root of 20 log10(sqrt(power) * scale). The two differ by a few
// units in the last place of a double at most, far below the last place of a
// float, except for values within a hair of 0 dB, where a float's last place
// is finer than that: there (|v| below kExactBelow dB) the square root is
// taken.
//
// Settled: the same value from SLEEF's 3.5-ulp natural logarithm, about half
// the cost. It lies within a few units in the last place of a double of the
// accurate value, so wherever every value within kSettleMargin of it (a
// relative margin hundreds of times wider) narrows to the same float, the
// accurate value narrows to that float too, and it is taken. A vector with any
// value not settled so (about one value in 30000, and every value near 0 dB)
// goes the accurate way. The float results are those of the accurate step, bit
// for bit.
#pragma once

#include <cstdint>
#include <numbers>

namespace lyrdsp::vector_decibels {

inline constexpr double kExactBelow = 1e-3;

// dB per neper of power: 10 log10(p) = kDecibelsPerNeper * ln(p).
inline constexpr double kDecibelsPerNeper = 10.0 / std::numbers::ln10;
// Relative margin around a settled value, 2^-40 of it.
inline constexpr double kSettleMargin = 0x1p-40;
// Settled values are at least this far from 0 dB (the accurate step decides
// below kExactBelow which formula applies).
inline constexpr double kSettleFrom = 2 * kExactBelow;
// Margins are taken of values capped here, so that the logarithm of 0 (minus
// infinity) has a finite margin and settles on the floor.
inline constexpr double kMarginCap = 1e300;

// The loops: settled where they can be, accurate elsewhere.
void sse2(float* out, const double* bins, int32_t count, double scale);
void avx2(float* out, const double* bins, int32_t count, double scale);
void avx512(float* out, const double* bins, int32_t count, double scale);

// The same loops taking the accurate step for every value: the reference the
// settled values are held to.
void sse2_accurate(float* out, const double* bins, int32_t count, double scale);
void avx2_accurate(float* out, const double* bins, int32_t count, double scale);
void avx512_accurate(float* out, const double* bins, int32_t count, double scale);

}  // namespace lyrdsp::vector_decibels
