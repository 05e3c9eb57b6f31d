// One transform of an analyser: the ring's window widened into `in`, the
// shared plan run from `in` into `out`, then the powers re^2 + im^2 of the
// first `count` bins into `powers`.
//
// Built for AVX2 and for the baseline: widening, products and sums are each
// rounded exactly either way (the project compiles without contraction), so
// both builds give the same bits; the wider one only takes less time.
#pragma once

#include <fftw3.h>

#include <cstdint>

#include "sample_ring.h"
#include "shared_plan.h"

namespace lyr::dsp {

using TransformStep = void (*)(const SampleRing& ring, double* in, const SharedPlan& plan, fftw_complex* out,
                               double* powers, int32_t count);

// The AVX2 build where the processor runs it, else the baseline one (always
// the baseline when `baseline` is set, for tests). Chosen when an analyser is
// made, not on the audio thread.
TransformStep transform_step(bool baseline = false);

}  // namespace lyr::dsp
