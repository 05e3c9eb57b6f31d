/*
 * Generates a test signal one vector at a time. fill advances the feed's own random state once per
 * sample, whatever the kind, and maps it to the sample for the chosen kind; name gives each kind's
 * label for the logs.
 */
#include "audio_feed.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace lyr::validate {

const char* AudioFeed::name(Kind kind) {
    static const char* const names[] = {"silence", "noise", "sine", "dc", "denormal", "huge", "nan", "inf", "spikes"};
    return kind < kKinds ? names[kind] : "?";
}

void AudioFeed::fill(void* context, float* out, int count) {
    auto& f = *static_cast<AudioFeed*>(context);
    for (int i = 0; i < count; ++i) {
        f.state = f.state * 6364136223846793005ULL + 1442695040888963407ULL;
        // The top 24 bits of the state divided by 2^23 give noise in [-1, 1).
        const double noise = static_cast<double>(f.state >> 40) / 8388608.0 - 1.0;
        double v = 0;
        switch (f.kind) {
            case Silence: v = 0; break;
            case Noise: v = f.amplitude * noise; break;
            case Sine:
                v = f.amplitude * std::sin(f.phase);
                f.phase = std::fmod(f.phase + f.step, 2 * std::numbers::pi);
                break;
            case Dc: v = f.value; break;
            // 1e-41 is below the smallest normal float, so the stored sample is subnormal.
            case Denormal: v = (noise < 0 ? -1 : 1) * 1e-41; break;
            case Huge: v = 1e30 * noise; break;
            case NotANumber: v = std::numeric_limits<double>::quiet_NaN(); break;
            case Infinite:
                v = noise < 0 ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
                break;
            // About one sample in sixteen, when the top four state bits are zero, is infinite; the
            // rest are noise.
            case Spikes: v = (f.state >> 60) == 0 ? std::numeric_limits<double>::infinity() : noise; break;
            case kKinds: break;
        }
        out[i] = static_cast<float>(v);
    }
}

}  // namespace lyr::validate
