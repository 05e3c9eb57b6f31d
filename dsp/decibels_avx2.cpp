// Decibel loop, AVX2 build: four bins per vector.
#include <immintrin.h>
#include <sleef.h>

#include "decibels_vector.h"

namespace lyr::dsp::vector_decibels {

namespace {

// re^2 + im^2 of four bins, products and sum rounded apart (no contraction).
inline __m256d powers(const double* b) {
    const __m256d first = _mm256_loadu_pd(b);       // re0 im0 re1 im1
    const __m256d second = _mm256_loadu_pd(b + 4);  // re2 im2 re3 im3
    const __m256d re = _mm256_permute4x64_pd(_mm256_unpacklo_pd(first, second), 0xd8);
    const __m256d im = _mm256_permute4x64_pd(_mm256_unpackhi_pd(first, second), 0xd8);
    return _mm256_add_pd(_mm256_mul_pd(re, re), _mm256_mul_pd(im, im));
}

inline __m256d magnitude(__m256d v) { return _mm256_andnot_pd(_mm256_set1_pd(-0.0), v); }

// Narrowed to float, then max(floor, v): v when v is NaN.
inline __m128 floored(__m256d db) { return _mm_max_ps(_mm_set1_ps(-126.0f), _mm256_cvtpd_ps(db)); }

// The accurate step; out of line, as the settled loop seldom needs it.
[[gnu::noinline]] __m128 accurate(__m256d power, __m256d scale, __m256d scale_squared) {
    __m256d db = _mm256_mul_pd(Sleef_log10d4_u10avx2(_mm256_mul_pd(power, scale_squared)), _mm256_set1_pd(10.0));
    const __m256d near_zero = _mm256_cmp_pd(magnitude(db), _mm256_set1_pd(kExactBelow), _CMP_LT_OQ);
    if (_mm256_movemask_pd(near_zero)) {
        const __m256d m = _mm256_mul_pd(_mm256_sqrt_pd(power), scale);
        db = _mm256_blendv_pd(db, _mm256_mul_pd(Sleef_log10d4_u10avx2(m), _mm256_set1_pd(20.0)), near_zero);
    }
    return floored(db);
}

template <bool Settle>
inline __m128 four(__m256d power, __m256d scale, __m256d scale_squared) {
    if constexpr (Settle) {
        const __m256d db =
            _mm256_mul_pd(Sleef_logd4_u35avx2(_mm256_mul_pd(power, scale_squared)), _mm256_set1_pd(kDecibelsPerNeper));
        const __m256i low = _mm256_and_si256(_mm256_castpd_si256(db), _mm256_set1_epi64x(kLowBits));
        const __m256i from_half_way = _mm256_sub_epi64(low, _mm256_set1_epi64x(kHalfWay));
        const __m256i far = _mm256_or_si256(_mm256_cmpgt_epi64(from_half_way, _mm256_set1_epi64x(kSettleUlps)),
                                            _mm256_cmpgt_epi64(_mm256_set1_epi64x(-kSettleUlps), from_half_way));
        const __m256d away_from_zero = _mm256_cmp_pd(magnitude(db), _mm256_set1_pd(kSettleFrom), _CMP_GE_OQ);
        if (_mm256_movemask_pd(_mm256_and_pd(_mm256_castsi256_pd(far), away_from_zero)) == 0xf) return floored(db);
    }
    return accurate(power, scale, scale_squared);
}

// The powers of 4 values from `in` at value k: bins (re, im interleaved) or powers.
template <bool Powers>
inline __m256d power_at(const double* in, int32_t k) {
    if constexpr (Powers) return _mm256_loadu_pd(in + k);
    else return powers(in + 2 * k);
}

template <bool Settle, bool Powers>
void loop(float* out, const double* in, int32_t count, double scale) {
    const __m256d s = _mm256_set1_pd(scale);
    const __m256d s2 = _mm256_set1_pd(scale * scale);
    constexpr int32_t kStride = Powers ? 1 : 2;
    int32_t k = 0;
    for (; k + 4 <= count; k += 4) _mm_storeu_ps(out + k, four<Settle>(power_at<Powers>(in, k), s, s2));
    if (k < count) {
        // The last values padded to a whole vector with bins (1, 0), power 1.
        double pad[2 * 4];
        for (int32_t j = 0; j < 2 * 4; ++j) pad[j] = Powers || j % 2 == 0 ? 1.0 : 0.0;
        for (int32_t j = 0; j < kStride * (count - k); ++j) pad[j] = in[kStride * k + j];
        float values[4];
        _mm_storeu_ps(values, four<Settle>(power_at<Powers>(pad, 0), s, s2));
        for (int32_t j = 0; j < count - k; ++j) out[k + j] = values[j];
    }
}

}  // namespace

void avx2(float* out, const double* bins, int32_t count, double scale) { loop<true, false>(out, bins, count, scale); }
void avx2_accurate(float* out, const double* bins, int32_t count, double scale) {
    loop<false, false>(out, bins, count, scale);
}

void avx2_powers(float* out, const double* powers, int32_t count, double scale) {
    loop<true, true>(out, powers, count, scale);
}
void avx2_accurate_powers(float* out, const double* powers, int32_t count, double scale) {
    loop<false, true>(out, powers, count, scale);
}

}  // namespace lyr::dsp::vector_decibels
