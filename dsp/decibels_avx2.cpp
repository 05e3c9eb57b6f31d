// Decibel loop, AVX2 build: four bins per vector.
#include <immintrin.h>
#include <sleef.h>

#include "decibels_vector.h"

namespace lyrdsp::vector_decibels {

namespace {

inline __m128 four(const double* b, __m256d scale, __m256d scale_squared) {
    const __m256d first = _mm256_loadu_pd(b);       // re0 im0 re1 im1
    const __m256d second = _mm256_loadu_pd(b + 4);  // re2 im2 re3 im3
    const __m256d re = _mm256_permute4x64_pd(_mm256_unpacklo_pd(first, second), 0xd8);
    const __m256d im = _mm256_permute4x64_pd(_mm256_unpackhi_pd(first, second), 0xd8);
    // Products and sum rounded apart, as in re * re + im * im without contraction.
    const __m256d power = _mm256_add_pd(_mm256_mul_pd(re, re), _mm256_mul_pd(im, im));
    __m256d db = _mm256_mul_pd(Sleef_log10d4_u10avx2(_mm256_mul_pd(power, scale_squared)), _mm256_set1_pd(10.0));
    const __m256d near_zero =
        _mm256_cmp_pd(_mm256_andnot_pd(_mm256_set1_pd(-0.0), db), _mm256_set1_pd(kExactBelow), _CMP_LT_OQ);
    if (_mm256_movemask_pd(near_zero)) {
        const __m256d m = _mm256_mul_pd(_mm256_sqrt_pd(power), scale);
        db = _mm256_blendv_pd(db, _mm256_mul_pd(Sleef_log10d4_u10avx2(m), _mm256_set1_pd(20.0)), near_zero);
    }
    return _mm_max_ps(_mm_set1_ps(-126.0f), _mm256_cvtpd_ps(db));
}

}  // namespace

void avx2(float* out, const double* bins, int32_t count, double scale) {
    const __m256d s = _mm256_set1_pd(scale);
    const __m256d s2 = _mm256_set1_pd(scale * scale);
    int32_t k = 0;
    for (; k + 4 <= count; k += 4) _mm_storeu_ps(out + k, four(bins + 2 * k, s, s2));
    if (k < count) {
        double pad[8] = {1.0, 0.0, 1.0, 0.0, 1.0, 0.0, 1.0, 0.0};
        for (int32_t j = 0; j < 2 * (count - k); ++j) pad[j] = bins[2 * k + j];
        float values[4];
        _mm_storeu_ps(values, four(pad, s, s2));
        for (int32_t j = 0; j < count - k; ++j) out[k + j] = values[j];
    }
}

}  // namespace lyrdsp::vector_decibels
