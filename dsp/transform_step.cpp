/*
 * Picks, once, the build of an analyser's transform step that the processor can run: one inline
 * body compiled for AVX-512, AVX2 and the baseline, and returned as a function pointer. The step
 * windows the ring into `in`, runs the shared plan into `out` and stores the bins' powers.
 */
#include "transform_step.h"

#include "decibels.h"

namespace lyr::dsp {

namespace {

// Forced inline so the body is compiled inside each target-attributed wrapper with that wrapper's
// instruction set.
[[gnu::always_inline]] inline void window_and_powers(const SampleRing& ring, double* in, const SharedPlan& plan,
                                                     fftw_complex* out, double* powers, int32_t count) {
    ring.window(in);
    plan.transform(in, out);
    for (int32_t k = 0; k < count; ++k) powers[k] = bin_power(out[k]);
}

#if defined(__x86_64__) || defined(__i386__)
[[gnu::target("avx512f")]] void step_avx512(const SampleRing& ring, double* in, const SharedPlan& plan,
                                            fftw_complex* out, double* powers, int32_t count) {
    window_and_powers(ring, in, plan, out, powers, count);
}
[[gnu::target("avx2")]] void step_avx2(const SampleRing& ring, double* in, const SharedPlan& plan, fftw_complex* out,
                                       double* powers, int32_t count) {
    window_and_powers(ring, in, plan, out, powers, count);
}
#endif

void step_baseline(const SampleRing& ring, double* in, const SharedPlan& plan, fftw_complex* out, double* powers,
                   int32_t count) {
    window_and_powers(ring, in, plan, out, powers, count);
}

}  // namespace

TransformStep transform_step(bool baseline) {
#if defined(__x86_64__) || defined(__i386__)
    // The widest set is tried first; `baseline` skips both.
    if (!baseline && __builtin_cpu_supports("avx512f")) return step_avx512;
    if (!baseline && __builtin_cpu_supports("avx2")) return step_avx2;
#endif
    (void)baseline;
    return step_baseline;
}

}  // namespace lyr::dsp
