// Counts every heap call made in a test program (malloc and its kin, and so
// operator new), whichever library makes it: the modules, the host, FFTW.
#pragma once

namespace lyr::test {

// False under ThreadSanitizer and the real-time sanitizer, which own the
// allocator, and on Windows: nothing is counted then.
// Under AddressSanitizer its allocation hooks count.
bool heap_counting_available();

// Heap calls since the program started.
long heap_calls();

}  // namespace lyr::test
