// Decibel loop, SSE2 build: two bins per vector.
#include <immintrin.h>
#include <sleef.h>

#include "decibels_vector.h"

namespace lyr::dsp::vector_decibels {

namespace {

// re^2 + im^2 of two bins, products and sum rounded apart (no contraction).
inline __m128d powers(const double* b) {
    const __m128d first = _mm_loadu_pd(b);
    const __m128d second = _mm_loadu_pd(b + 2);
    const __m128d re = _mm_unpacklo_pd(first, second);
    const __m128d im = _mm_unpackhi_pd(first, second);
    return _mm_add_pd(_mm_mul_pd(re, re), _mm_mul_pd(im, im));
}

inline __m128d magnitude(__m128d v) { return _mm_andnot_pd(_mm_set1_pd(-0.0), v); }

// Narrowed to float (two values in the low half), then max(floor, v): v when v is NaN.
inline __m128 floored(__m128d db) { return _mm_max_ps(_mm_set1_ps(-126.0f), _mm_cvtpd_ps(db)); }

// The accurate step; out of line, as the settled loop seldom needs it.
[[gnu::noinline]] __m128 accurate(__m128d power, __m128d scale, __m128d scale_squared) {
    __m128d db = _mm_mul_pd(Sleef_log10d2_u10sse2(_mm_mul_pd(power, scale_squared)), _mm_set1_pd(10.0));
    const __m128d near_zero = _mm_cmplt_pd(magnitude(db), _mm_set1_pd(kExactBelow));
    if (_mm_movemask_pd(near_zero)) {
        const __m128d m = _mm_mul_pd(_mm_sqrt_pd(power), scale);
        const __m128d exact = _mm_mul_pd(Sleef_log10d2_u10sse2(m), _mm_set1_pd(20.0));
        db = _mm_or_pd(_mm_and_pd(near_zero, exact), _mm_andnot_pd(near_zero, db));
    }
    return floored(db);
}

template <bool Settle>
inline __m128 two(__m128d power, __m128d scale, __m128d scale_squared) {
    if constexpr (Settle) {
        const __m128d db =
            _mm_mul_pd(Sleef_logd2_u35sse2(_mm_mul_pd(power, scale_squared)), _mm_set1_pd(kDecibelsPerNeper));
        // The low bits fit the lower 32-bit half of each lane (SSE2 has no 64-bit compare).
        const __m128i low = _mm_and_si128(_mm_castpd_si128(db), _mm_set1_epi64x(kLowBits));
        const __m128i from_half_way = _mm_sub_epi32(low, _mm_set1_epi64x(kHalfWay));
        const __m128i far = _mm_or_si128(_mm_cmpgt_epi32(from_half_way, _mm_set1_epi64x(kSettleUlps)),
                                         _mm_cmpgt_epi32(_mm_set1_epi64x(-kSettleUlps & 0xffffffff), from_half_way));
        const __m128d away_from_zero = _mm_cmpge_pd(magnitude(db), _mm_set1_pd(kSettleFrom));
        if ((_mm_movemask_ps(_mm_castsi128_ps(far)) & 0x5) == 0x5 && _mm_movemask_pd(away_from_zero) == 0x3)
            return floored(db);
    }
    return accurate(power, scale, scale_squared);
}

// The powers of 2 values from `in` at value k: bins (re, im interleaved) or powers.
template <bool Powers>
inline __m128d power_at(const double* in, int32_t k) {
    if constexpr (Powers) return _mm_loadu_pd(in + k);
    else return powers(in + 2 * k);
}

template <bool Settle, bool Powers>
void loop(float* out, const double* in, int32_t count, double scale) {
    const __m128d s = _mm_set1_pd(scale);
    const __m128d s2 = _mm_set1_pd(scale * scale);
    constexpr int32_t kStride = Powers ? 1 : 2;
    int32_t k = 0;
    for (; k + 2 <= count; k += 2)
        _mm_storel_pi(reinterpret_cast<__m64*>(out + k), two<Settle>(power_at<Powers>(in, k), s, s2));
    if (k < count) {
        // The last values padded to a whole vector with bins (1, 0), power 1.
        double pad[2 * 2];
        for (int32_t j = 0; j < 2 * 2; ++j) pad[j] = Powers || j % 2 == 0 ? 1.0 : 0.0;
        for (int32_t j = 0; j < kStride * (count - k); ++j) pad[j] = in[kStride * k + j];
        out[k] = _mm_cvtss_f32(two<Settle>(power_at<Powers>(pad, 0), s, s2));
    }
}

}  // namespace

void sse2(float* out, const double* bins, int32_t count, double scale) { loop<true, false>(out, bins, count, scale); }
void sse2_accurate(float* out, const double* bins, int32_t count, double scale) {
    loop<false, false>(out, bins, count, scale);
}

void sse2_powers(float* out, const double* powers, int32_t count, double scale) {
    loop<true, true>(out, powers, count, scale);
}
void sse2_accurate_powers(float* out, const double* powers, int32_t count, double scale) {
    loop<false, true>(out, powers, count, scale);
}

}  // namespace lyr::dsp::vector_decibels
