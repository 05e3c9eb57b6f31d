// An audio source for a signal object's inlet: silence, noise, sines,
// denormals, and the hostile kinds (huge, NaN, infinite, spikes).
#pragma once

#include <cstdint>

namespace lyr::validate {

struct AudioFeed {
    enum Kind { Silence, Noise, Sine, Dc, Denormal, Huge, NotANumber, Infinite, Spikes, kKinds };
    Kind kind = Silence;
    uint64_t state = 1;
    double phase = 0, step = 0, amplitude = 1, value = 0;

    static const char* name(Kind kind);
    // Whether every sample of this kind is finite and moderate.
    static bool moderate(Kind kind) { return kind <= Denormal; }
    // Host::SourceFn: fills one vector.
    static void fill(void* feed, float* samples, int count);
};

}  // namespace lyr::validate
