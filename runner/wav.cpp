// Sound files without libsndfile: WAV only. Reads PCM 8, 16, 24 and 32 bits and
// IEEE float 32 and 64 bits, block by block; writes mono 32-bit float.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "sound_file.h"

namespace lyr::host {

namespace {

// Little-endian reads; the top byte is widened first so shifting it by 24 cannot overflow a signed
// int.
uint32_t u32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t u16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// Where the bytes come from: a file or memory.
struct Bytes {
    std::FILE* file = nullptr;
    std::span<const unsigned char> memory;
    // Bytes consumed so far; for memory it is also the read position.
    uint64_t at = 0;

    ~Bytes() {
        if (file) std::fclose(file);
    }
    // Gives the bytes actually read, 0 at the end; a memory read past the end copies nothing.
    std::size_t read(unsigned char* out, std::size_t count) {
        std::size_t n = 0;
        if (file) {
            n = std::fread(out, 1, count, file);
        } else if (at < memory.size()) {
            n = std::min<std::size_t>(count, memory.size() - at);
            if (n > 0) std::memcpy(out, memory.data() + at, n);  // out may be null when nothing is asked
        }
        at += n;
        return n;
    }
    bool seek(uint64_t to) {
        if (file) {
            // fseek takes a long, so larger offsets are refused; a memory seek may land exactly at
            // the end but not past it.
            if (to > static_cast<uint64_t>(LONG_MAX) || std::fseek(file, static_cast<long>(to), SEEK_SET) != 0)
                return false;
        } else if (to > memory.size()) {
            return false;
        }
        at = to;
        return true;
    }
};

class WavReader final : public SoundReader {
public:
    explicit WavReader(std::unique_ptr<Bytes> bytes) : bytes_(std::move(bytes)) {}

    // Walks the chunks for "fmt " and "data"; false with a reason when the file
    // cannot be played.
    bool open(std::string& error) {
        unsigned char head[12];
        // Only the little-endian RIFF form is read.
        if (bytes_->read(head, 12) != 12 || std::memcmp(head, "RIFF", 4) != 0 ||
            std::memcmp(head + 8, "WAVE", 4) != 0) {
            error = "not a WAV file";
            return false;
        }
        uint16_t format = 0, channels = 0, bits = 0;
        uint32_t rate = 0;
        bool have_data = false;
        // Walks until a chunk header cannot be read; a later "fmt " or "data" chunk replaces an
        // earlier one.
        for (uint64_t at = 12;;) {
            unsigned char chunk[8];
            if (!bytes_->seek(at) || bytes_->read(chunk, 8) != 8) break;
            const uint32_t size = u32(chunk + 4);
            if (std::memcmp(chunk, "fmt ", 4) == 0) {
                // The 16 bytes of the basic format plus, for the extensible form, the first two
                // bytes of the sub-format at offset 24. Fields left zero by a short chunk make the
                // format check below fail.
                unsigned char fmt[26] = {};
                std::size_t got = bytes_->read(fmt, std::min<std::size_t>(size, sizeof fmt));
                if (got >= 16) {
                    format = u16(fmt);
                    channels = u16(fmt + 2);
                    rate = u32(fmt + 4);
                    bits = u16(fmt + 14);
                    if (format == 0xFFFE && got >= 26) format = u16(fmt + 24);  // extensible: the sub-format
                }
            } else if (std::memcmp(chunk, "data", 4) == 0) {
                have_data = true;
                data_start_ = at + 8;
                data_size_ = size;  // a body cut short ends where the file does
            }
            // An odd-sized chunk is followed by a pad byte: a 7-byte chunk at 12 puts the next
            // header at 28.
            at += 8 + static_cast<uint64_t>(size) + (size & 1);
        }
        const bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
        const bool ieee = format == 3 && (bits == 32 || bits == 64);
        if (!have_data || channels == 0 || !(pcm || ieee)) {
            error = "unsupported WAV format (PCM 8/16/24/32 or float 32/64 only)";
            return false;
        }
        if (channels > max_sound_channels || rate == 0) {
            error = "unsupported channel count or sample rate";
            return false;
        }
        ieee_ = ieee;
        bits_ = bits;
        // For example 24-bit stereo gives 3 × 2 = 6 bytes a frame.
        frame_bytes_ = static_cast<std::size_t>(bits / 8) * channels;
        info_.sample_rate = rate;
        info_.channels = channels;
        // The frame count follows the declared data size and may be more than the file holds.
        info_.frames = static_cast<int64_t>(data_size_ / frame_bytes_);
        // A data start that cannot be reached leaves nothing to read rather than failing the open.
        if (!bytes_->seek(data_start_)) data_size_ = 0;
        return true;
    }

    // Reads at most the declared frames left; bytes of a trailing partial frame are dropped by the
    // division. Samples come out interleaved, frames × channels floats in `out`.
    std::size_t read(float* out, std::size_t frames) override {
        const uint64_t left = (data_size_ - read_bytes_) / frame_bytes_;
        frames = static_cast<std::size_t>(std::min<uint64_t>(frames, left));
        raw_.resize(frames * frame_bytes_);
        std::size_t got = bytes_->read(raw_.data(), raw_.size()) / frame_bytes_;
        read_bytes_ += got * frame_bytes_;
        // After a short read the data ends where reading stopped, so later reads give 0.
        if (got < frames) data_size_ = read_bytes_;  // the file ended early
        const std::size_t bytes = bits_ / 8;
        const std::size_t count = got * static_cast<std::size_t>(info_.channels);
        for (std::size_t i = 0; i < count; ++i) out[i] = sample(raw_.data() + i * bytes);
        return got;
    }

private:
    // Integers are scaled into [-1, 1): 8-bit is unsigned around 128, so byte 0 gives -1 and 255
    // gives 127/128; wider ones are signed and divided by 2^(bits-1).
    float sample(const unsigned char* p) const {
        double v = 0;
        if (ieee_ && bits_ == 32) {
            float f;
            std::memcpy(&f, p, 4);
            return f;
        } else if (ieee_) {
            std::memcpy(&v, p, 8);
        } else if (bits_ == 8) {
            v = (p[0] - 128) / 128.0;
        } else if (bits_ == 16) {
            v = static_cast<int16_t>(u16(p)) / 32768.0;
        } else if (bits_ == 24) {
            // The three bytes fill the top 24 bits and the right shift carries the sign down:
            // bytes 00 00 80 give -8388608, or -1.0.
            int32_t s = static_cast<int32_t>((p[0] << 8) | (p[1] << 16) | (static_cast<uint32_t>(p[2]) << 24)) >> 8;
            v = s / 8388608.0;
        } else {
            v = static_cast<int32_t>(u32(p)) / 2147483648.0;
        }
        return static_cast<float>(v);
    }

    std::unique_ptr<Bytes> bytes_;
    uint64_t data_start_ = 0, data_size_ = 0, read_bytes_ = 0;
    std::size_t frame_bytes_ = 1;
    int bits_ = 0;
    bool ieee_ = false;
    std::vector<unsigned char> raw_;
};

// Hands out the reader only after its header has been accepted.
std::unique_ptr<SoundReader> opened(std::unique_ptr<Bytes> bytes, std::string& error) {
    auto reader = std::make_unique<WavReader>(std::move(bytes));
    if (!reader->open(error)) return nullptr;
    return reader;
}

void put32(unsigned char* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

// A mono float WAV: the header is rewritten with the sizes on every flush.
class WavWriter final : public SoundWriter {
public:
    // The header is written at once with zero sizes, so even an empty recording is a complete
    // file.
    WavWriter(std::FILE* file, uint32_t rate) : file_(file), rate_(rate) { ok_ = write_header(); }
    ~WavWriter() override {
        flush();
        std::fclose(file_);
    }
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    bool write(std::span<const float> samples) override {
        // Samples are appended at the end of the file, where flush leaves the position.
        if (std::fwrite(samples.data(), sizeof(float), samples.size(), file_) != samples.size()) ok_ = false;
        data_bytes_ += samples.size() * sizeof(float);
        return ok_;
    }
    // Rewrites the header at the start and moves back to the end, so later writes append and the
    // file is readable after each flush.
    bool flush() override {
        if (!write_header() || std::fseek(file_, 0, SEEK_END) != 0 || std::fflush(file_) != 0) ok_ = false;
        return ok_;
    }

private:
    bool write_header() {
        // The data size is capped so the RIFF size, 36 more, still fits 32 bits.
        const uint32_t data = data_bytes_ > UINT32_MAX - 36 ? UINT32_MAX - 36 : static_cast<uint32_t>(data_bytes_);
        unsigned char h[44] = {'R', 'I', 'F', 'F', 0, 0, 0,  0, 'W', 'A', 'V', 'E', 'f', 'm',
                               't', ' ', 16,  0,   0, 0, 3,  0, 1,   0,   0,   0,   0,   0,
                               0,   0,   0,   0,   4, 0, 32, 0, 'd', 'a', 't', 'a'};
        put32(h + 4, 36 + data);
        put32(h + 24, rate_);
        // Bytes per second: one 4-byte sample a frame.
        put32(h + 28, rate_ * 4);
        put32(h + 40, data);
        return std::fseek(file_, 0, SEEK_SET) == 0 && std::fwrite(h, 1, sizeof h, file_) == sizeof h;
    }

    std::FILE* file_;
    uint32_t rate_;
    uint64_t data_bytes_ = 0;
    bool ok_ = true;
};

}  // namespace

std::unique_ptr<SoundReader> open_sound_file(const std::string& path, std::string& error) {
    auto bytes = std::make_unique<Bytes>();
    bytes->file = std::fopen(path.c_str(), "rb");
    if (!bytes->file) {
        error = "cannot open the file";
        return nullptr;
    }
    return opened(std::move(bytes), error);
}

std::unique_ptr<SoundReader> open_sound_memory(std::span<const unsigned char> bytes, std::string& error) {
    auto source = std::make_unique<Bytes>();
    source->memory = bytes;
    return opened(std::move(source), error);
}

std::unique_ptr<SoundWriter> create_float_wav(const std::string& path, double sample_rate, std::string& error) {
    // Capped at UINT32_MAX / 4 so the byte rate, rate × 4, fits 32 bits.
    if (!(sample_rate >= 1 && sample_rate <= UINT32_MAX / 4)) {
        error = "a WAV file needs a sample rate from 1 to 1073741823 Hz";
        return nullptr;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "cannot create the file";
        return nullptr;
    }
    // Rounds to the nearest hertz: 44100.5 becomes 44101.
    return std::make_unique<WavWriter>(file, static_cast<uint32_t>(sample_rate + 0.5));
}

std::string sound_file_library() { return "built-in WAV"; }

}  // namespace lyr::host
