/* Preloaded into a program, counts its calls of malloc, calloc and realloc and
   writes the count to the file named by LYR_HEAP_COUNT_FILE when it exits. */
#include <stdio.h>
#include <stdlib.h>

extern void* __libc_malloc(size_t size);
extern void* __libc_calloc(size_t count, size_t size);
extern void* __libc_realloc(void* block, size_t size);

static long calls;

void* malloc(size_t size) {
    __atomic_add_fetch(&calls, 1, __ATOMIC_RELAXED);
    return __libc_malloc(size);
}

void* calloc(size_t count, size_t size) {
    __atomic_add_fetch(&calls, 1, __ATOMIC_RELAXED);
    return __libc_calloc(count, size);
}

void* realloc(void* block, size_t size) {
    __atomic_add_fetch(&calls, 1, __ATOMIC_RELAXED);
    return __libc_realloc(block, size);
}

__attribute__((destructor)) static void write_count(void) {
    const long total = __atomic_load_n(&calls, __ATOMIC_RELAXED);
    const char* path = getenv("LYR_HEAP_COUNT_FILE");
    if (!path) return;
    FILE* out = fopen(path, "w");
    if (!out) return;
    fprintf(out, "%ld\n", total);
    fclose(out);
}
