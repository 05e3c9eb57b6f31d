// The vector builds of the decibel loop, each in its own translation unit
// compiled for its instruction set. Bins are interleaved (re, im) doubles.
// Only intrinsics and SLEEF in those units: no inline code that the rest of
// the program could end up sharing.
#pragma once

#include <cstdint>

namespace lyrdsp::vector_decibels {

// The vector builds take 10 log10(power * scale^2), which skips the square
// root of 20 log10(sqrt(power) * scale). The two differ by a few units in the
// last place of a double at most, far below the last place of a float, except
// for values within a hair of 0 dB, where a float's last place is finer than
// that: there (|v| below this many dB) the square root is taken.
inline constexpr double kExactBelow = 1e-3;

void sse2(float* out, const double* bins, int32_t count, double scale);
void avx2(float* out, const double* bins, int32_t count, double scale);
void avx512(float* out, const double* bins, int32_t count, double scale);

}  // namespace lyrdsp::vector_decibels
