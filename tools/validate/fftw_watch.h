// Counts the heap calls FFTW makes inside its own transforms. FFTW computes
// transforms of sizes with a large prime factor (Rader's algorithm) with
// scratch memory it allocates on every call, so an object that accepts such
// window sizes makes heap calls on the audio thread through FFTW. The
// validator tells those apart from heap calls made by the objects' own code.
#pragma once

namespace lyr::validate {

// Heap calls made inside fftw_execute and fftw_execute_dft_r2c since the
// program started.
long fftw_heap_calls();

// Looks FFTW up once the modules that use it are loaded, so that the lookup
// (which allocates) never happens on the audio path.
void find_fftw();

}  // namespace lyr::validate
