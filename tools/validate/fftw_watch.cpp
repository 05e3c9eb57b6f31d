#include "fftw_watch.h"

#include <dlfcn.h>

#include "heap_counter.h"

namespace {

long inside_fftw = 0;
using execute_fn = void (*)(const void*);
execute_fn real_execute = nullptr;

// FFTW is loaded by the modules, privately: look it up by its file name.
execute_fn find_execute() {
    if (void* lib = dlopen("libfftw3.so.3", RTLD_NOW | RTLD_NOLOAD))
        return reinterpret_cast<execute_fn>(dlsym(lib, "fftw_execute"));
    return reinterpret_cast<execute_fn>(dlsym(RTLD_NEXT, "fftw_execute"));
}

}  // namespace

namespace lyr::validate {
long fftw_heap_calls() { return inside_fftw; }
void find_fftw() {
    if (!real_execute) real_execute = find_execute();
}
}  // namespace lyr::validate

// The program's definition takes the place of FFTW's for the modules loaded later.
extern "C" void fftw_execute(const void* plan) {
    if (!real_execute) real_execute = find_execute();  // only when find_fftw was not called
    const long before = lyr::test::heap_calls();
    real_execute(plan);
    inside_fftw += lyr::test::heap_calls() - before;
}
