#include "fftw_watch.h"

#include <dlfcn.h>

#include "heap_counter.h"

namespace {

long inside_fftw = 0;
using execute_fn = void (*)(const void*);

// FFTW is loaded by the modules, privately: look it up by its file name.
execute_fn real_execute() {
    static execute_fn real = [] {
        auto fn = reinterpret_cast<execute_fn>(dlsym(RTLD_NEXT, "fftw_execute"));
        if (!fn) {
            if (void* lib = dlopen("libfftw3.so.3", RTLD_NOW | RTLD_NOLOAD))
                fn = reinterpret_cast<execute_fn>(dlsym(lib, "fftw_execute"));
        }
        return fn;
    }();
    return real;
}

}  // namespace

namespace lyrvalidate {
long fftw_heap_calls() { return inside_fftw; }
}  // namespace lyrvalidate

// The program's definition takes the place of FFTW's for the modules loaded later.
extern "C" void fftw_execute(const void* plan) {
    const long before = lyrtest::heap_calls();
    real_execute()(plan);
    inside_fftw += lyrtest::heap_calls() - before;
}
