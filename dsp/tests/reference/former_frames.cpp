/*
 * Opens and closes the reference frames: open zeroes the frame first, so close, which frees only
 * what is non-null and zeroes the frame again, can undo an open that stopped halfway.
 */
#include "former_frames.h"

#include <cstring>

namespace lyr::dsp::reference {

bool fft_frame_open(FftFrame& f, int32_t window_size, int32_t position, const lyr::core::Allocator& alloc) {
    f = FftFrame{};
    if (window_size < 2) return false;
    // A real transform of N samples gives N/2 + 1 bins: a window of 1024 has 513.
    const std::size_t bins = static_cast<std::size_t>(window_size / 2) + 1;
    f.input = static_cast<double*>(alloc.allocate(sizeof(double) * static_cast<std::size_t>(window_size)));
    f.spectrum = static_cast<fftw_complex*>(fftw_malloc(sizeof(fftw_complex) * bins));
    if (f.input && f.spectrum) {
        std::memset(f.input, 0, sizeof(double) * static_cast<std::size_t>(window_size));
        std::memset(f.spectrum, 0, sizeof(fftw_complex) * bins);
        // Estimate-only planning leaves the buffers alone.
        f.plan = fftw_plan_dft_r2c_1d(window_size, f.input, f.spectrum, FFTW_ESTIMATE);
    }
    // A failed allocation leaves the plan null, so this one check covers both allocations too.
    if (!f.plan) {
        fft_frame_close(f, alloc);
        return false;
    }
    f.position = position;
    return true;
}

void fft_frame_close(FftFrame& f, const lyr::core::Allocator& alloc) {
    if (f.plan) fftw_destroy_plan(f.plan);
    if (f.spectrum) fftw_free(f.spectrum);
    if (f.input) alloc.release(f.input);
    f = FftFrame{};
}

}  // namespace lyr::dsp::reference
