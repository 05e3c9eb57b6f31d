// Sound files for the runner: reading any signal source file block by block, and
// writing recorded signals. Built on libsndfile when the build finds it (WAV, AIFF,
// FLAC, Ogg/Vorbis and the rest of what it reads); otherwise on the built-in WAV
// reader and writer (wav.cpp), so a build without it still reads and writes WAV.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "file_io.h"

namespace lyr::host {

// A reader for the file at `path`, or null with a reason in `error`.
std::unique_ptr<SoundReader> open_sound_file(const std::string& path, std::string& error);
// The same over bytes in memory, which must outlive the reader (for fuzzing the
// readers in-process, and for tests).
std::unique_ptr<SoundReader> open_sound_memory(std::span<const unsigned char> bytes, std::string& error);

class SoundWriter {
public:
    virtual ~SoundWriter() = default;
    // False once anything could not be written.
    virtual bool write(std::span<const float> samples) = 0;
    // Makes the file complete and readable as it stands (header sizes included).
    virtual bool flush() = 0;
};

// A mono 32-bit float WAV file, created (or truncated) at `path`.
std::unique_ptr<SoundWriter> create_float_wav(const std::string& path, double sample_rate, std::string& error);

// "libsndfile-1.2.0" or "built-in WAV": what reads and writes sound files in this build.
std::string sound_file_library();

}  // namespace lyr::host
