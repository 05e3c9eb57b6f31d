// What the engine reads and writes files through: a signal source read block by
// block, and the sink of a recorded signal outlet. The engine does no file I/O of
// its own (modules link it, and they need none): the program supplies both, as the
// runner's sound files do (runner/file_io.cpp) for lyr-host, the tests and the tools.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace lyr::host {

struct SoundInfo {
    double sample_rate = 0;
    int channels = 0;
    int64_t frames = -1;  // -1 when the file does not say
};

// Channel counts above this are refused: a reader's block holds every channel.
inline constexpr int max_sound_channels = 1024;

class SoundReader {
public:
    virtual ~SoundReader() = default;
    const SoundInfo& info() const { return info_; }
    // Reads up to `frames` frames, interleaved, into `out` (frames × channels
    // floats, full scale ±1). Returns the frames read; 0 at the end of the file
    // (a truncated or damaged body ends where it can no longer be read).
    virtual std::size_t read(float* out, std::size_t frames) = 0;

protected:
    SoundInfo info_;
};

// Where a recorded signal outlet's samples go.
class SignalSink {
public:
    virtual ~SignalSink() = default;
    virtual void write(std::span<const float> samples) = 0;
    // Writes what is gathered and completes the file; false once anything failed.
    virtual bool flush() = 0;
    virtual const std::string& path() const = 0;
};

struct FileIo {
    // A reader for the file at `path`, or null with a reason in `error`.
    std::unique_ptr<SoundReader> (*open_source)(const std::string& path, std::string& error) = nullptr;
    // A sink writing to `path`; throws HostError when the file cannot be created.
    std::unique_ptr<SignalSink> (*create_sink)(const std::string& path, double sample_rate) = nullptr;
};

// Installs the program's files for every Host of the process.
void set_file_io(const FileIo& io);
const FileIo& file_io();

}  // namespace lyr::host
