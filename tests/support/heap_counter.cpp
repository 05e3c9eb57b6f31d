#include "heap_counter.h"

#include <atomic>
#include <cerrno>
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define LYR_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LYR_ASAN 1
#endif
#endif
#if defined(__has_feature)
#if __has_feature(realtime_sanitizer)
#define LYR_RTSAN 1
#endif
#endif

#if defined(LYR_ASAN)
// The sanitizers' allocator interface (not every compiler ships its header).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*on_malloc)(const volatile void*, std::size_t),
                                                         void (*on_free)(const volatile void*));
#define LYR_COUNT_HEAP 2  // AddressSanitizer owns the allocator; its hooks count
#elif defined(__SANITIZE_THREAD__) || defined(LYR_RTSAN)
#define LYR_COUNT_HEAP 0  // the sanitizer's own allocator functions must stay in place
#elif defined(_WIN32)
#define LYR_COUNT_HEAP 0  // a program's malloc does not replace the C runtime DLL's for other modules
#else
#define LYR_COUNT_HEAP 1
#endif

namespace {
std::atomic<long> calls{0};
[[maybe_unused]] void count() { calls.fetch_add(1, std::memory_order_relaxed); }
}  // namespace

namespace lyr::test {
bool heap_counting_available() { return LYR_COUNT_HEAP != 0; }
long heap_calls() { return calls.load(); }
}  // namespace lyr::test

#if LYR_COUNT_HEAP == 2
namespace {
void on_malloc(const volatile void*, std::size_t) { count(); }
void on_free(const volatile void*) {}
const int hooks_installed = __sanitizer_install_malloc_and_free_hooks(on_malloc, on_free);
}  // namespace
#elif LYR_COUNT_HEAP == 1
// The program's own definitions take the place of the C library's for every
// library loaded in it; each counts, then forwards to the C library's.
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);

void* malloc(std::size_t n) {
    count();
    return __libc_malloc(n);
}
void* calloc(std::size_t n, std::size_t size) {
    count();
    return __libc_calloc(n, size);
}
void* realloc(void* p, std::size_t n) {
    count();
    return __libc_realloc(p, n);
}
void* memalign(std::size_t alignment, std::size_t n) {
    count();
    return __libc_memalign(alignment, n);
}
void* aligned_alloc(std::size_t alignment, std::size_t n) {
    count();
    return __libc_memalign(alignment, n);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t n) {
    count();
    void* p = __libc_memalign(alignment, n);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
}
#endif
