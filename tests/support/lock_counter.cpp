/*
 * Defines this program's own pthread lock and semaphore wait calls. Each one adds to a single
 * shared atomic counter and then forwards to the next definition the dynamic linker finds, so
 * calls made from any loaded library are counted. Where such interposition cannot work, nothing is
 * defined, the counter stays at zero and lock_counting_available reports false.
 */
#include "lock_counter.h"

#include <atomic>

#if defined(_WIN32)
#define LYR_COUNT_LOCKS 0  // no symbol interposition between Windows modules
#elif defined(__SANITIZE_THREAD__)
#define LYR_COUNT_LOCKS 0
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer) || __has_feature(realtime_sanitizer)
#define LYR_COUNT_LOCKS 0
#endif
#endif
#ifndef LYR_COUNT_LOCKS
#define LYR_COUNT_LOCKS 1
#endif

namespace {
std::atomic<long> calls{0};
}  // namespace

namespace lyr::test {
bool lock_counting_available() { return LYR_COUNT_LOCKS != 0; }
long lock_calls() { return calls.load(std::memory_order_relaxed); }
}  // namespace lyr::test

#if LYR_COUNT_LOCKS
#include <dlfcn.h>
#include <pthread.h>
#include <semaphore.h>

namespace {
// The next definition of NAME after this program's own: the C library's, or a
// sanitizer's that wraps it.
template <typename F>
F next(F& cached, const char* name) {
    // The lookup runs once per wrapper, because the result is cached in that wrapper's
    // function-local static; later calls skip dlsym.
    if (!cached) cached = reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
    return cached;
}
}  // namespace

// Each expansion counts before it forwards, so a call is counted even when the real function then
// fails.
#define LYR_COUNTED(ret, name, params, args)           \
    extern "C" ret name params {                       \
        static ret(*real) params = nullptr;            \
        calls.fetch_add(1, std::memory_order_relaxed); \
        return next(real, #name) args;                 \
    }

LYR_COUNTED(int, pthread_mutex_lock, (pthread_mutex_t * m), (m))
LYR_COUNTED(int, pthread_mutex_trylock, (pthread_mutex_t * m), (m))
LYR_COUNTED(int, pthread_rwlock_rdlock, (pthread_rwlock_t * l), (l))
LYR_COUNTED(int, pthread_rwlock_wrlock, (pthread_rwlock_t * l), (l))
LYR_COUNTED(int, pthread_spin_lock, (pthread_spinlock_t * l), (l))
LYR_COUNTED(int, sem_wait, (sem_t * s), (s))
LYR_COUNTED(int, sem_timedwait, (sem_t * s, const struct timespec* t), (s, t))
#undef LYR_COUNTED
#endif
