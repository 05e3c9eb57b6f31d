#include "fftw_watch.h"

#include <dlfcn.h>

#include "heap_counter.h"

namespace {

long inside_fftw = 0;
using execute_fn = void (*)(const void*);
using execute_r2c_fn = void (*)(const void*, double*, void*);  // the new-array execute of shared plans
execute_fn real_execute = nullptr;
execute_r2c_fn real_execute_r2c = nullptr;

// FFTW is loaded by the modules, privately: look it up by its file name.
void* find(const char* name) {
    if (void* lib = dlopen("libfftw3.so.3", RTLD_NOW | RTLD_NOLOAD)) return dlsym(lib, name);
    return dlsym(RTLD_NEXT, name);
}
execute_fn find_execute() { return reinterpret_cast<execute_fn>(find("fftw_execute")); }
execute_r2c_fn find_execute_r2c() { return reinterpret_cast<execute_r2c_fn>(find("fftw_execute_dft_r2c")); }

}  // namespace

namespace lyr::validate {
long fftw_heap_calls() { return inside_fftw; }
void find_fftw() {
    if (!real_execute) real_execute = find_execute();
    if (!real_execute_r2c) real_execute_r2c = find_execute_r2c();
}
}  // namespace lyr::validate

// The program's definition takes the place of FFTW's for the modules loaded later.
extern "C" void fftw_execute(const void* plan) {
    if (!real_execute) real_execute = find_execute();  // only when find_fftw was not called
    const long before = lyr::test::heap_calls();
    real_execute(plan);
    inside_fftw += lyr::test::heap_calls() - before;
}

extern "C" void fftw_execute_dft_r2c(const void* plan, double* in, void* out) {
    if (!real_execute_r2c) real_execute_r2c = find_execute_r2c();
    const long before = lyr::test::heap_calls();
    real_execute_r2c(plan, in, out);
    inside_fftw += lyr::test::heap_calls() - before;
}
