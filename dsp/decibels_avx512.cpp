// Decibel loop, AVX-512 build: eight bins per vector.
// GCC 12's double-to-float conversion intrinsic starts from an undefined
// vector, which its own flow analysis then reports.
#if !defined(__clang__)  // clang has neither the report nor the first warning group
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"
#endif
#include <immintrin.h>
#include <sleef.h>

#include "decibels_vector.h"

namespace lyr::dsp::vector_decibels {

namespace {

// re^2 + im^2 of eight bins, products and sum rounded apart (no contraction).
inline __m512d powers(const double* b) {
    const __m512d first = _mm512_loadu_pd(b);       // bins 0..3, (re, im) interleaved
    const __m512d second = _mm512_loadu_pd(b + 8);  // bins 4..7
    const __m512i even = _mm512_set_epi64(14, 12, 10, 8, 6, 4, 2, 0);
    const __m512i odd = _mm512_set_epi64(15, 13, 11, 9, 7, 5, 3, 1);
    const __m512d re = _mm512_permutex2var_pd(first, even, second);
    const __m512d im = _mm512_permutex2var_pd(first, odd, second);
    return _mm512_add_pd(_mm512_mul_pd(re, re), _mm512_mul_pd(im, im));
}

// Narrowed to float, then max(floor, v): v when v is NaN.
inline __m256 floored(__m512d db) { return _mm256_max_ps(_mm256_set1_ps(-126.0f), _mm512_cvtpd_ps(db)); }

// The accurate step; out of line, as the settled loop seldom needs it.
[[gnu::noinline]] __m256 accurate(__m512d power, __m512d scale, __m512d scale_squared) {
    __m512d db = _mm512_mul_pd(Sleef_log10d8_u10avx512f(_mm512_mul_pd(power, scale_squared)), _mm512_set1_pd(10.0));
    const __mmask8 near_zero = _mm512_cmp_pd_mask(_mm512_abs_pd(db), _mm512_set1_pd(kExactBelow), _CMP_LT_OQ);
    if (near_zero) {
        const __m512d m = _mm512_mul_pd(_mm512_sqrt_pd(power), scale);
        db = _mm512_mask_mov_pd(db, near_zero, _mm512_mul_pd(Sleef_log10d8_u10avx512f(m), _mm512_set1_pd(20.0)));
    }
    return floored(db);
}

template <bool Settle>
inline __m256 eight(__m512d power, __m512d scale, __m512d scale_squared) {
    if constexpr (Settle) {
        const __m512d db = _mm512_mul_pd(Sleef_logd8_u35avx512f(_mm512_mul_pd(power, scale_squared)),
                                         _mm512_set1_pd(kDecibelsPerNeper));
        const __m512i low = _mm512_and_si512(_mm512_castpd_si512(db), _mm512_set1_epi64(kLowBits));
        const __m512i from_half_way = _mm512_abs_epi64(_mm512_sub_epi64(low, _mm512_set1_epi64(kHalfWay)));
        const __mmask8 settled =
            _mm512_cmpgt_epi64_mask(from_half_way, _mm512_set1_epi64(kSettleUlps)) &
            _mm512_cmp_pd_mask(_mm512_abs_pd(db), _mm512_set1_pd(kSettleFrom), _CMP_GE_OQ);  // false for NaN
        if (settled == 0xff) return floored(db);
    }
    return accurate(power, scale, scale_squared);
}

// The powers of 8 values from `in` at value k: bins (re, im interleaved) or powers.
template <bool Powers>
inline __m512d power_at(const double* in, int32_t k) {
    if constexpr (Powers) return _mm512_loadu_pd(in + k);
    else return powers(in + 2 * k);
}

template <bool Settle, bool Powers>
void loop(float* out, const double* in, int32_t count, double scale) {
    const __m512d s = _mm512_set1_pd(scale);
    const __m512d s2 = _mm512_set1_pd(scale * scale);
    constexpr int32_t kStride = Powers ? 1 : 2;
    int32_t k = 0;
    for (; k + 8 <= count; k += 8) _mm256_storeu_ps(out + k, eight<Settle>(power_at<Powers>(in, k), s, s2));
    if (k < count) {
        // The last values padded to a whole vector with bins (1, 0), power 1.
        double pad[2 * 8];
        for (int32_t j = 0; j < 2 * 8; ++j) pad[j] = Powers || j % 2 == 0 ? 1.0 : 0.0;
        for (int32_t j = 0; j < kStride * (count - k); ++j) pad[j] = in[kStride * k + j];
        float values[8];
        _mm256_storeu_ps(values, eight<Settle>(power_at<Powers>(pad, 0), s, s2));
        for (int32_t j = 0; j < count - k; ++j) out[k + j] = values[j];
    }
}

}  // namespace

void avx512(float* out, const double* bins, int32_t count, double scale) { loop<true, false>(out, bins, count, scale); }
void avx512_accurate(float* out, const double* bins, int32_t count, double scale) {
    loop<false, false>(out, bins, count, scale);
}

void avx512_powers(float* out, const double* powers, int32_t count, double scale) {
    loop<true, true>(out, powers, count, scale);
}
void avx512_accurate_powers(float* out, const double* powers, int32_t count, double scale) {
    loop<false, true>(out, powers, count, scale);
}

}  // namespace lyr::dsp::vector_decibels
