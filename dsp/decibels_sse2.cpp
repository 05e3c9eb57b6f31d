// Decibel loop, SSE2 build: two bins per vector.
#include <immintrin.h>
#include <sleef.h>

#include "decibels_vector.h"

namespace lyrdsp::vector_decibels {

namespace {

// Two bins, (re, im) interleaved, to two floats in the low half.
inline __m128 two(const double* b, __m128d scale, __m128d scale_squared) {
    const __m128d first = _mm_loadu_pd(b);
    const __m128d second = _mm_loadu_pd(b + 2);
    const __m128d re = _mm_unpacklo_pd(first, second);
    const __m128d im = _mm_unpackhi_pd(first, second);
    // Products and sum rounded apart, as in re * re + im * im without contraction.
    const __m128d power = _mm_add_pd(_mm_mul_pd(re, re), _mm_mul_pd(im, im));
    __m128d db = _mm_mul_pd(Sleef_log10d2_u10sse2(_mm_mul_pd(power, scale_squared)), _mm_set1_pd(10.0));
    const __m128d near_zero = _mm_cmplt_pd(_mm_andnot_pd(_mm_set1_pd(-0.0), db), _mm_set1_pd(kExactBelow));
    if (_mm_movemask_pd(near_zero)) {
        const __m128d m = _mm_mul_pd(_mm_sqrt_pd(power), scale);
        const __m128d exact = _mm_mul_pd(Sleef_log10d2_u10sse2(m), _mm_set1_pd(20.0));
        db = _mm_or_pd(_mm_and_pd(near_zero, exact), _mm_andnot_pd(near_zero, db));
    }
    // max(floor, v): v when v is NaN.
    return _mm_max_ps(_mm_set1_ps(-126.0f), _mm_cvtpd_ps(db));
}

}  // namespace

void sse2(float* out, const double* bins, int32_t count, double scale) {
    const __m128d s = _mm_set1_pd(scale);
    const __m128d s2 = _mm_set1_pd(scale * scale);
    int32_t k = 0;
    for (; k + 2 <= count; k += 2) _mm_storel_pi(reinterpret_cast<__m64*>(out + k), two(bins + 2 * k, s, s2));
    if (k < count) {
        double pad[4] = {bins[2 * k], bins[2 * k + 1], 1.0, 0.0};
        out[k] = _mm_cvtss_f32(two(pad, s, s2));
    }
}

}  // namespace lyrdsp::vector_decibels
