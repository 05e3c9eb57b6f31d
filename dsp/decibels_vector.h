// The vector builds of the decibel loop, each in its own translation unit
// compiled for its instruction set. Bins are interleaved (re, im) doubles;
// powers are re^2 + im^2, products and sum rounded apart.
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
// the cost. It lies within a few units in the last place of the accurate
// value (7 at most from the two bounds and the roundings after them; about 6 seen
// over 4e7 values). Narrowing to float looks only at the 29 low bits of the
// double's significand: below the half-way pattern 2^28 it rounds down, above
// it up. Where they lie more than kSettleUlps units away from 2^28, every
// value within that many units narrows to the same float, the accurate value
// too, and the settled one is taken. A vector with any value not settled so
// (about one value in 65000, every value near 0 dB, and NaN) goes the
// accurate way. The float results are those of the accurate step, bit for
// bit.
#pragma once

#include <cstdint>
#include <numbers>

namespace lyr::dsp::vector_decibels {

inline constexpr double kExactBelow = 1e-3;

// dB per neper of power: 10 log10(p) = kDecibelsPerNeper * ln(p).
inline constexpr double kDecibelsPerNeper = 10.0 / std::numbers::ln10;
// Units in the last place of a double between a settled value and the
// half-way pattern of its 29 low bits.
inline constexpr int64_t kSettleUlps = 1 << 12;
inline constexpr int64_t kLowBits = (int64_t{1} << 29) - 1;
inline constexpr int64_t kHalfWay = int64_t{1} << 28;
// Settled values are at least this far from 0 dB (the accurate step decides
// below kExactBelow which formula applies).
inline constexpr double kSettleFrom = 2 * kExactBelow;

// The loops: settled where they can be, accurate elsewhere.
void sse2(float* out, const double* bins, int32_t count, double scale);
void avx2(float* out, const double* bins, int32_t count, double scale);
void avx512(float* out, const double* bins, int32_t count, double scale);

// The same loops taking the accurate step for every value: the reference the
// settled values are held to.
void sse2_accurate(float* out, const double* bins, int32_t count, double scale);
void avx2_accurate(float* out, const double* bins, int32_t count, double scale);
void avx512_accurate(float* out, const double* bins, int32_t count, double scale);

// The same loops taking powers re^2 + im^2 (rounded apart) instead of bins.
void sse2_powers(float* out, const double* powers, int32_t count, double scale);
void avx2_powers(float* out, const double* powers, int32_t count, double scale);
void avx512_powers(float* out, const double* powers, int32_t count, double scale);
void sse2_accurate_powers(float* out, const double* powers, int32_t count, double scale);
void avx2_accurate_powers(float* out, const double* powers, int32_t count, double scale);
void avx512_accurate_powers(float* out, const double* powers, int32_t count, double scale);

}  // namespace lyr::dsp::vector_decibels
