// Sound files through libsndfile.
#include <sndfile.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>

#include "sound_file.h"

namespace lyr::host {

namespace {

// Bytes in memory, seen by libsndfile as a read-only file.
struct MemoryFile {
    std::span<const unsigned char> bytes;
    sf_count_t at = 0;
};

sf_count_t memory_length(void* user) { return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes.size()); }

sf_count_t memory_seek(sf_count_t offset, int whence, void* user) {
    auto* m = static_cast<MemoryFile*>(user);
    const sf_count_t size = static_cast<sf_count_t>(m->bytes.size());
    sf_count_t base = whence == SEEK_CUR ? m->at : whence == SEEK_END ? size : 0;
    // Overflow-safe: an offset that would leave 0..size is clamped to it.
    if (offset < 0 && base + offset < 0) m->at = 0;
    else if (offset > size - base) m->at = size;
    else m->at = base + offset;
    return m->at;
}

sf_count_t memory_read(void* out, sf_count_t count, void* user) {
    auto* m = static_cast<MemoryFile*>(user);
    sf_count_t n = std::clamp<sf_count_t>(count, 0, static_cast<sf_count_t>(m->bytes.size()) - m->at);
    if (n > 0) std::memcpy(out, m->bytes.data() + m->at, static_cast<std::size_t>(n));
    m->at += n;
    return n;
}

sf_count_t memory_write(const void*, sf_count_t, void*) { return 0; }
sf_count_t memory_tell(void* user) { return static_cast<MemoryFile*>(user)->at; }

class SndfileReader final : public SoundReader {
public:
    SndfileReader(SNDFILE* file, const SF_INFO& sf, std::unique_ptr<MemoryFile> memory)
        : file_(file), memory_(std::move(memory)) {
        info_.sample_rate = sf.samplerate;
        info_.channels = sf.channels;
        info_.frames = sf.frames >= 0 && sf.frames < SF_COUNT_MAX ? sf.frames : -1;
    }
    ~SndfileReader() override { sf_close(file_); }
    SndfileReader(const SndfileReader&) = delete;
    SndfileReader& operator=(const SndfileReader&) = delete;

    std::size_t read(float* out, std::size_t frames) override {
        sf_count_t n = sf_readf_float(file_, out, static_cast<sf_count_t>(frames));
        return n > 0 ? static_cast<std::size_t>(n) : 0;
    }

private:
    SNDFILE* file_;
    std::unique_ptr<MemoryFile> memory_;  // the bytes' cursor, when reading from memory
};

// libsndfile hangs on a WAV file whose chunk (a LIST chunk, found by fuzzing) claims
// to run past the end of the file. Such a file is refused before libsndfile sees it:
// the chunk headers of a RIFF or RIFX WAVE file are walked, and any chunk but the
// sound data itself (which a cut-off recording may leave short) must end within the
// file. `read_at` reads n bytes at an offset, false past the end. Returns the reason
// for a refusal, empty for any other file.
std::string damaged_wave_chunks(const std::function<bool(uint64_t, unsigned char*, std::size_t)>& read_at,
                                uint64_t length) {
    unsigned char head[12];
    if (!read_at(0, head, sizeof head)) return {};
    const bool little = std::memcmp(head, "RIFF", 4) == 0;
    if ((!little && std::memcmp(head, "RIFX", 4) != 0) || std::memcmp(head + 8, "WAVE", 4) != 0) return {};
    for (uint64_t at = 12; at + 8 <= length;) {
        unsigned char chunk[8];
        if (!read_at(at, chunk, sizeof chunk)) break;
        const unsigned char* b = chunk + 4;
        const uint64_t size = little ? (b[0] | b[1] << 8 | b[2] << 16 | uint64_t{b[3]} << 24)
                                     : (uint64_t{b[0]} << 24 | b[1] << 16 | b[2] << 8 | b[3]);
        const uint64_t end = at + 8 + size;
        if (end > length) {
            if (std::memcmp(chunk, "data", 4) == 0) break;  // a cut-off recording: read what is there
            return "the file is damaged: its \"" + std::string(reinterpret_cast<const char*>(chunk), 4) +
                   "\" chunk runs past the end of the file";
        }
        at = end + (size & 1);  // chunks start on even offsets
    }
    return {};
}

std::unique_ptr<SoundReader> checked(SNDFILE* file, const SF_INFO& sf, std::unique_ptr<MemoryFile> memory,
                                     std::string& error) {
    if (!file) {
        error = sf_strerror(nullptr);
        return nullptr;
    }
    if (sf.channels < 1 || sf.channels > max_sound_channels || sf.samplerate < 1) {
        sf_close(file);
        error = "unsupported channel count or sample rate";
        return nullptr;
    }
    return std::make_unique<SndfileReader>(file, sf, std::move(memory));
}

class SndfileWriter final : public SoundWriter {
public:
    explicit SndfileWriter(SNDFILE* file) : file_(file) {}
    ~SndfileWriter() override { sf_close(file_); }
    SndfileWriter(const SndfileWriter&) = delete;
    SndfileWriter& operator=(const SndfileWriter&) = delete;

    bool write(std::span<const float> samples) override {
        auto n = static_cast<sf_count_t>(samples.size());
        if (sf_write_float(file_, samples.data(), n) != n) ok_ = false;
        return ok_;
    }
    bool flush() override {
        sf_command(file_, SFC_UPDATE_HEADER_NOW, nullptr, 0);
        if (sf_error(file_) != SF_ERR_NO_ERROR) ok_ = false;
        return ok_;
    }

private:
    SNDFILE* file_;
    bool ok_ = true;
};

}  // namespace

std::unique_ptr<SoundReader> open_sound_file(const std::string& path, std::string& error) {
    if (std::ifstream in{path, std::ios::binary}) {
        in.seekg(0, std::ios::end);
        const auto length = static_cast<uint64_t>(std::max<std::streamoff>(in.tellg(), 0));
        error = damaged_wave_chunks(
            [&in](uint64_t at, unsigned char* out, std::size_t n) {
                in.clear();
                in.seekg(static_cast<std::streamoff>(at));
                return static_cast<bool>(in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(n)));
            },
            length);
        if (!error.empty()) return nullptr;
    }
    SF_INFO sf{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &sf);
    return checked(file, sf, nullptr, error);
}

std::unique_ptr<SoundReader> open_sound_memory(std::span<const unsigned char> bytes, std::string& error) {
    error = damaged_wave_chunks(
        [bytes](uint64_t at, unsigned char* out, std::size_t n) {
            if (at > bytes.size() || n > bytes.size() - at) return false;
            std::memcpy(out, bytes.data() + at, n);
            return true;
        },
        bytes.size());
    if (!error.empty()) return nullptr;
    static SF_VIRTUAL_IO io{memory_length, memory_seek, memory_read, memory_write, memory_tell};
    auto memory = std::make_unique<MemoryFile>();
    memory->bytes = bytes;
    SF_INFO sf{};
    SNDFILE* file = sf_open_virtual(&io, SFM_READ, &sf, memory.get());
    return checked(file, sf, std::move(memory), error);
}

std::unique_ptr<SoundWriter> create_float_wav(const std::string& path, double sample_rate, std::string& error) {
    if (!(sample_rate >= 1 && sample_rate <= INT_MAX)) {
        error = "a WAV file needs a sample rate from 1 to 2147483647 Hz";
        return nullptr;
    }
    SF_INFO sf{};
    sf.samplerate = static_cast<int>(std::lround(sample_rate));
    sf.channels = 1;
    sf.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &sf);
    if (!file) {
        error = sf_strerror(nullptr);
        return nullptr;
    }
    sf_command(file, SFC_SET_ADD_PEAK_CHUNK, nullptr, SF_FALSE);  // a plain header that every reader knows
    return std::make_unique<SndfileWriter>(file);
}

std::string sound_file_library() {
    char version[128] = "";
    sf_command(nullptr, SFC_GET_LIB_VERSION, version, sizeof version);
    return version;
}

}  // namespace lyr::host
