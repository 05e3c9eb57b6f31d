// Signal sources: silence, a constant, a sine, noise, a sound file or a
// program's own function, filled one vector at a time.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <sstream>

#include "embedded_host.h"
#include "file_io.h"
#include "host_state.h"

namespace lyr::host {

// A function-local static holds the file table; set_file_io copies a new one over it. Callers test
// each callback before use, since the default table may have none.
static FileIo& installed_file_io() {
    static FileIo io;
    return io;
}

void set_file_io(const FileIo& io) { installed_file_io() = io; }
const FileIo& file_io() { return installed_file_io(); }

// The whole text must parse. No range or finiteness check is made here.
static double parse_double(const std::string& text, const std::string& what) {
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0') throw HostError("bad " + what + " \"" + text + "\"");
    return v;
}

// "%g" keeps six significant digits, enough for the sample-rate notice.
static std::string number_text(double v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%g", v);
    return buffer;
}

// "PATH" or "PATH:CHANNEL"; a file whose own name ends in ":N" is taken whole.
static void open_file_source(Source& src, const std::string& source) {
    std::string path = source;
    long channel = 1;
    std::error_code ec;
    if (auto colon = source.rfind(':');
        colon != std::string::npos && colon + 1 < source.size() && !std::filesystem::exists(source, ec)) {
        std::string tail = source.substr(colon + 1);
        if (tail.size() <= 9 && std::all_of(tail.begin(), tail.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            path = source.substr(0, colon);
            channel = std::strtol(tail.c_str(), nullptr, 10);
            if (channel < 1) throw HostError("audio source \"" + source + "\": channels count from 1");
        }
    }
    // Without an opener this message stands. Otherwise open_source may replace it with its own
    // reason.
    std::string error = "this program reads no sound files";
    if (file_io().open_source) src.reader = file_io().open_source(path, error);
    if (!src.reader) throw HostError("audio source \"" + source + "\": " + error);
    const SoundInfo& info = src.reader->info();
    if (channel > info.channels)
        throw HostError("audio source \"" + source + "\": the file has " + std::to_string(info.channels) + " channel" +
                        (info.channels == 1 ? "" : "s"));
    src.kind = Source::File;
    src.channel = static_cast<int>(channel - 1);
    constexpr size_t block_samples = 1 << 14;
    // About 16384 samples per read, divided among the channels, with at least 64 frames. Two
    // channels give 8192 frames and a 16384-sample interleaved buffer.
    const size_t frames = std::max<size_t>(64, block_samples / static_cast<size_t>(info.channels));
    src.block.resize(frames);
    if (info.channels > 1) src.interleaved.resize(frames * static_cast<size_t>(info.channels));
    // Resizing up then down leaves the capacity that fill_from_file reads into. The empty block
    // makes the first fill read at once.
    src.block.resize(0);
    HostState& s = state();
    // A mismatched rate is only reported, so the file plays at a different pitch and speed.
    if (info.sample_rate != s.sample_rate)
        s.post_line("audio source \"" + path + "\": the file's sample rate is " + number_text(info.sample_rate) +
                    " Hz, the runner's " + number_text(s.sample_rate) + " Hz; played as it is, not resampled");
}

// A noise seed: a whole number from 0 to 2^64 - 1, in digits or as a number text
// ("7.", "1e3") whose value is whole and in that range.
static uint64_t parse_seed(const std::string& text) {
    // Plain digits go through strtoull, keeping all 64 bits exactly. An out-of-range value falls
    // through to the double path, which rejects it.
    if (!text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        errno = 0;
        unsigned long long v = std::strtoull(text.c_str(), nullptr, 10);
        if (errno != ERANGE) return v;
    }
    double v = parse_double(text, "seed");
    // The negated range test also rejects nan. "1e3" gives 1000, and "2.5" fails.
    if (!(v >= 0 && v < 0x1p64) || v != std::trunc(v))
        throw HostError("bad seed \"" + text + "\" (a whole number from 0 to 2^64 - 1)");
    return static_cast<uint64_t>(v);
}

void Host::audio(const std::string& name, const std::string& source) {
    t_object* x = instance_or_throw(name);
    Source src;
    std::vector<std::string> parts;
    std::stringstream ss(source);
    // Splitting on ':' turns "sine:440:0.5" into three parts. Anything matching no pattern, such
    // as "dc" alone, is tried as a sound file.
    for (std::string part; std::getline(ss, part, ':');) parts.push_back(part);
    const std::string kind = parts.empty() ? "" : parts[0];
    if (source == "silence") {
        src.kind = Source::Silence;
    } else if (kind == "dc" && parts.size() == 2) {
        src.kind = Source::Dc;
        src.value = parse_double(parts[1], "value");
    } else if (kind == "sine" && (parts.size() == 2 || parts.size() == 3)) {
        src.kind = Source::Sine;
        src.frequency = parse_double(parts[1], "frequency");
        src.amplitude = parts.size() == 3 ? parse_double(parts[2], "amplitude") : 1.0;
    } else if (kind == "noise" && parts.size() == 2) {
        src.kind = Source::Noise;
        src.state = parse_seed(parts[1]);
    } else {
        open_file_source(src, source);
    }
    // Replaces any earlier source of the object.
    state().sources[x] = std::move(src);
}

// The callback is given a vector already zero-filled by fill_source and may overwrite it.
void Host::audio(const std::string& name, SourceFn fn, void* context) {
    t_object* x = instance_or_throw(name);
    Source src;
    src.kind = Source::Callback;
    src.fn = fn;
    src.context = context;
    state().sources[x] = std::move(src);
}

// The next samples of a file source; silence once the file has ended.
static void fill_from_file(Source& src, float* out, int n) {
    int done = 0;
    while (done < n) {
        // A fully used block triggers the next read into the block's whole capacity. Multichannel
        // reads keep only the chosen channel of each frame.
        if (src.block_at == src.block.size()) {
            src.block_at = 0;
            src.block.resize(src.block.capacity());
            size_t frames = 0;
            if (!src.ended) {
                const int channels = src.reader->info().channels;
                if (channels == 1) {
                    frames = src.reader->read(src.block.data(), src.block.size());
                } else {
                    frames = src.reader->read(src.interleaved.data(), src.block.size());
                    for (size_t i = 0; i < frames; ++i)
                        src.block[i] =
                            src.interleaved[i * static_cast<size_t>(channels) + static_cast<size_t>(src.channel)];
                }
            }
            src.block.resize(frames);
            // After the first empty read the block stays empty, so every later call fills silence
            // without reading.
            if (frames == 0) {
                src.ended = true;
                std::fill(out + done, out + n, 0.0f);
                return;
            }
        }
        size_t take = std::min(src.block.size() - src.block_at, static_cast<size_t>(n - done));
        std::copy_n(src.block.data() + src.block_at, take, out + done);
        src.block_at += take;
        done += static_cast<int>(take);
    }
}

// Fills one vector from a source. Noise is a 64-bit linear congruential
// generator: state = state * 6364136223846793005 + 1442695040888963407, and
// the sample is (state >> 40) / 2^23 - 1, in [-1, 1).
void fill_source(Source& src, float* out, int n, double sr) {
    if (src.kind == Source::File) {
        fill_from_file(src, out, n);
        // The phase counts samples for file sources too.
        src.phase += n;
        return;
    }
    for (int i = 0; i < n; ++i) {
        double v = 0;
        switch (src.kind) {
            case Source::Silence: break;
            case Source::Dc: v = src.value; break;
            case Source::Sine:
                v = src.amplitude *
                    std::sin(2.0 * std::numbers::pi * src.frequency * static_cast<double>(src.phase) / sr);
                break;
            case Source::Noise:
                src.state = src.state * 6364136223846793005ULL + 1442695040888963407ULL;
                // The top 24 bits divided by 2^23 lie in [0, 2) and are shifted down by one.
                v = static_cast<double>(src.state >> 40) / 8388608.0 - 1.0;
                break;
            case Source::File: break;
            case Source::Callback: break;
        }
        out[i] = static_cast<float>(v);
        ++src.phase;
    }
    if (src.kind == Source::Callback) src.fn(src.context, out, n);
}

}  // namespace lyr::host
