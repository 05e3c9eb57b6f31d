// Decibel loop, AVX-512 build: eight bins per vector.
// GCC 12's double-to-float conversion intrinsic starts from an undefined
// vector, which its own flow analysis then reports.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <immintrin.h>
#include <sleef.h>

#include "decibels_vector.h"

namespace lyrdsp::vector_decibels {

namespace {

inline __m256 eight(const double* b, __m512d scale, __m512d scale_squared) {
    const __m512d first = _mm512_loadu_pd(b);       // bins 0..3, (re, im) interleaved
    const __m512d second = _mm512_loadu_pd(b + 8);  // bins 4..7
    const __m512i even = _mm512_set_epi64(14, 12, 10, 8, 6, 4, 2, 0);
    const __m512i odd = _mm512_set_epi64(15, 13, 11, 9, 7, 5, 3, 1);
    const __m512d re = _mm512_permutex2var_pd(first, even, second);
    const __m512d im = _mm512_permutex2var_pd(first, odd, second);
    // Products and sum rounded apart, as in re * re + im * im without contraction.
    const __m512d power = _mm512_add_pd(_mm512_mul_pd(re, re), _mm512_mul_pd(im, im));
    __m512d db = _mm512_mul_pd(Sleef_log10d8_u10avx512f(_mm512_mul_pd(power, scale_squared)), _mm512_set1_pd(10.0));
    const __mmask8 near_zero = _mm512_cmp_pd_mask(_mm512_abs_pd(db), _mm512_set1_pd(kExactBelow), _CMP_LT_OQ);
    if (near_zero) {
        const __m512d m = _mm512_mul_pd(_mm512_sqrt_pd(power), scale);
        db = _mm512_mask_mov_pd(db, near_zero, _mm512_mul_pd(Sleef_log10d8_u10avx512f(m), _mm512_set1_pd(20.0)));
    }
    return _mm256_max_ps(_mm256_set1_ps(-126.0f), _mm512_cvtpd_ps(db));
}

}  // namespace

void avx512(float* out, const double* bins, int32_t count, double scale) {
    const __m512d s = _mm512_set1_pd(scale);
    const __m512d s2 = _mm512_set1_pd(scale * scale);
    int32_t k = 0;
    for (; k + 8 <= count; k += 8) _mm256_storeu_ps(out + k, eight(bins + 2 * k, s, s2));
    if (k < count) {
        double pad[16];
        for (int32_t j = 0; j < 16; ++j) pad[j] = j % 2 ? 0.0 : 1.0;
        for (int32_t j = 0; j < 2 * (count - k); ++j) pad[j] = bins[2 * k + j];
        float values[8];
        _mm256_storeu_ps(values, eight(pad, s, s2));
        for (int32_t j = 0; j < count - k; ++j) out[k + j] = values[j];
    }
}

}  // namespace lyrdsp::vector_decibels
