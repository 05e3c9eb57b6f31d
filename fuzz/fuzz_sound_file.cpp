// Fuzz target: the sound-file reader on any bytes, read from memory block by
// block as a signal source reads a file.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "sound_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto reader = lyr::host::open_sound_memory(std::span<const unsigned char>(data, size), error);
    if (!reader) {
        if (error.empty()) __builtin_trap();  // a refusal always says why
        return 0;
    }
    const lyr::host::SoundInfo& info = reader->info();
    if (info.channels < 1 || info.channels > lyr::host::max_sound_channels) __builtin_trap();
    constexpr size_t kFrames = 512;
    std::vector<float> block(kFrames * static_cast<size_t>(info.channels));
    // A header may promise any length: the reads are bounded by what a short
    // input can hold, with room for compressed formats.
    for (int reads = 0; reads < 4096; ++reads) {
        const size_t got = reader->read(block.data(), kFrames);
        if (got > kFrames) __builtin_trap();  // never more than asked
        if (got == 0) break;
    }
    return 0;
}
