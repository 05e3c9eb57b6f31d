// An attribute set on a message thread while the host runs the signal chain on
// another, as in a running patch: the loop the signal objects' threaded tests
// share. For tests only; run under ThreadSanitizer in CI.
#pragma once

#include <atomic>
#include <string>
#include <thread>

#include "embedded_host.h"
#include "host_state.h"

namespace lyr::test {

// Sets a "long" attribute as the host's attribute message does (clip, then the
// setter), without the host's message bookkeeping, which belongs to the
// thread that runs the host: a message thread of a real host.
inline void set_long_attribute(void* x, const char* name, long value) {
    auto* object = static_cast<hostapi::t_object*>(x);
    hostapi::t_atom a;
    hostapi::atom_setlong(&a, value);
    lyr::host::attr_set_values(object, object->o_class->find_attr(name), 1, &a);
}

// Sets the "long" attribute `attribute` of `instance` to 0, 1, 0, ... on this
// thread while another runs the host's signal chain in 10 ms steps, until the
// attribute has been set many times while the chain ran, and for at least a
// second (at most four). Returns how many times it was set.
inline int toggle_while_chain_runs(lyr::host::Host& host, const std::string& instance, const char* attribute) {
    void* const object = host.instance(instance);
    std::atomic<int> settings{0};
    std::atomic<bool> done{false};
    std::thread chain([&] {
        while (settings.load(std::memory_order_acquire) == 0) std::this_thread::yield();
        for (int ms = 0; ms < 4000 && (ms < 1000 || settings.load(std::memory_order_acquire) < 200); ms += 10)
            host.run_ms(10);
        done.store(true, std::memory_order_release);
    });
    for (int k = 0; !done.load(std::memory_order_acquire); ++k) {
        set_long_attribute(object, attribute, k % 2);
        settings.fetch_add(1, std::memory_order_release);
    }
    chain.join();
    return settings.load();
}

}  // namespace lyr::test
