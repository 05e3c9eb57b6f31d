// Sound files through libsndfile.
#include <sndfile.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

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
    SF_INFO sf{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &sf);
    return checked(file, sf, nullptr, error);
}

std::unique_ptr<SoundReader> open_sound_memory(std::span<const unsigned char> bytes, std::string& error) {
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
