// Sound files as signal sources and recordings: read block by block, channel by
// channel, from files and memory; recordings streamed to WAV and text.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#ifdef LYR_HAVE_SNDFILE
#include <sndfile.h>
#endif

#include "embedded_host.h"
#include "sound_file.h"

using lyr::host::Host;
using lyr::host::HostError;

namespace {

namespace fs = std::filesystem;

// Interleaved 16-bit frames: channel c of frame i is a different number for every
// (i, c), so a wrong channel, order or block seam shows.
std::vector<int16_t> stereo_frames(size_t frames) {
    std::vector<int16_t> v(frames * 2);
    for (size_t i = 0; i < frames; ++i) {
        v[2 * i] = static_cast<int16_t>((i * 37) % 65536 - 32768);
        v[2 * i + 1] = static_cast<int16_t>(12345 - static_cast<int64_t>(i % 20000));
    }
    return v;
}

void put(std::vector<unsigned char>& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

// A PCM 16-bit WAV laid out by hand.
std::vector<unsigned char> wav16(const std::vector<int16_t>& samples, int channels, uint32_t rate) {
    std::vector<unsigned char> b = {'R', 'I', 'F', 'F'};
    const uint32_t data = static_cast<uint32_t>(samples.size() * 2);
    put(b, 36 + data, 4);
    for (char c : std::string("WAVEfmt ")) b.push_back(static_cast<unsigned char>(c));
    put(b, 16, 4);
    put(b, 1, 2);
    put(b, static_cast<uint32_t>(channels), 2);
    put(b, rate, 4);
    put(b, rate * 2 * static_cast<uint32_t>(channels), 4);
    put(b, 2 * static_cast<uint32_t>(channels), 2);
    put(b, 16, 2);
    for (char c : std::string("data")) b.push_back(static_cast<unsigned char>(c));
    put(b, data, 4);
    for (int16_t s : samples) put(b, static_cast<uint16_t>(s), 2);
    return b;
}

// A test's own folder, removed when the test ends. Declared before the host so
// that it goes after it: Windows removes no file the host still holds open.
struct ScratchDir {
    ScratchDir()
        : path(fs::temp_directory_path() /
               ("lyr-sound-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        fs::create_directories(path);
    }
    ~ScratchDir() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const fs::path path;
};

class SoundFileTest : public ::testing::Test {
protected:
    SoundFileTest() {
        host.add_module_dir(PROBE_MODULE_DIR);
        host.create("p", "lyr.probe~");
        host.take_events();
    }

    std::string write(const std::string& name, const std::vector<unsigned char>& bytes) {
        std::string path = (dir / name).string();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    // What the probe (gain 1) passes of a source, for `count` samples.
    std::vector<float> play(const std::string& source, size_t count) {
        host.dsp(false);
        host.audio("p", source);
        host.record("p", 0);
        host.dsp(true);
        host.run_samples(static_cast<int64_t>(count));
        return host.recorded("p", 0);
    }

    ScratchDir scratch;
    const fs::path& dir = scratch.path;
    Host host;
};

// Frames beyond a reading block (16384 samples) and a channel picked with ":N".
TEST_F(SoundFileTest, PlaysTheChosenChannelAcrossBlocksThenSilence) {
    const size_t frames = 20000;
    const auto samples = stereo_frames(frames);
    const std::string path = write("in.wav", wav16(samples, 2, 44100));
    for (int channel : {1, 2}) {
        const std::string source = channel == 1 ? path : path + ":2";
        const auto out = play(source, frames + 192);
        ASSERT_GE(out.size(), frames + 192) << source;
        for (size_t i = 0; i < frames; ++i)
            ASSERT_EQ(out[i], samples[2 * i + static_cast<size_t>(channel - 1)] / 32768.0f) << source << " at " << i;
        for (size_t i = frames; i < out.size(); ++i) ASSERT_EQ(out[i], 0.0f) << source << " at " << i;
    }
    EXPECT_TRUE(host.take_lines().empty());  // same rate: no console line
}

TEST_F(SoundFileTest, RefusesWhatCannotBePlayedWithTheReason) {
    const std::string stereo = write("stereo.wav", wav16(stereo_frames(64), 2, 44100));
    const std::string text = write("notes.txt", {'h', 'e', 'l', 'l', 'o'});
    struct Case {
        std::string source, reason;
    };
    const Case cases[] = {
        {stereo + ":3", "the file has 2 channels"},
        {stereo + ":0", "channels count from 1"},
        {(dir / "missing.wav").string(), "audio source"},
        {text, "audio source"},
    };
    for (const Case& c : cases) {
        try {
            host.audio("p", c.source);
            ADD_FAILURE() << c.source << " was accepted";
        } catch (const HostError& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << c.source << ": " << e.what();
        }
    }
}

TEST_F(SoundFileTest, AFileAtAnotherRateIsPlayedAsItIsWithAConsoleLine) {
    std::vector<int16_t> samples = {1000, -2000, 3000, -4000};
    const std::string path = write("slow.wav", wav16(samples, 1, 22050));
    const auto out = play(path, 64);
    EXPECT_EQ(out[3], -4000 / 32768.0f);
    EXPECT_EQ(host.take_lines(), std::vector<std::string>{
                                     "post: audio source \"" + path +
                                     "\": the file's sample rate is 22050 Hz, the runner's 44100 Hz; played as it is, "
                                     "not resampled"});
}

// Reading from memory gives what reading the file gives; damaged bytes give an
// error or a short read, never a crash or samples from outside the bytes.
TEST_F(SoundFileTest, MemoryReaderMatchesTheFileAndSurvivesDamage) {
    const auto samples = stereo_frames(5000);
    const auto bytes = wav16(samples, 2, 44100);
    std::string error;
    auto from_file = lyr::host::open_sound_file(write("m.wav", bytes), error);
    auto from_memory = lyr::host::open_sound_memory(bytes, error);
    ASSERT_TRUE(from_file && from_memory) << error;
    EXPECT_EQ(from_memory->info().channels, 2);
    EXPECT_EQ(from_memory->info().sample_rate, 44100);
    EXPECT_EQ(from_memory->info().frames, 5000);
    std::vector<float> a(6000 * 2), b(6000 * 2);
    ASSERT_EQ(from_file->read(a.data(), 6000), 5000u);
    ASSERT_EQ(from_memory->read(b.data(), 6000), 5000u);
    EXPECT_EQ(a, b);
    EXPECT_EQ(from_memory->read(b.data(), 10), 0u);

    std::mt19937 random(5);
    std::vector<std::vector<unsigned char>> damaged = {{}, {'R', 'I', 'F', 'F'}};
    for (size_t cut : {12u, 30u, 44u, 45u, 1001u}) damaged.emplace_back(bytes.begin(), bytes.begin() + cut);
    for (int i = 0; i < 50; ++i) {
        auto flipped = std::vector<unsigned char>(bytes.begin(), bytes.begin() + 400);
        for (int k = 0; k < 8; ++k) flipped[random() % 60] = static_cast<unsigned char>(random());
        damaged.push_back(flipped);
    }
    for (const auto& d : damaged) {
        auto reader = lyr::host::open_sound_memory(d, error);
        if (!reader) continue;
        const int channels = reader->info().channels;
        ASSERT_GE(channels, 1);
        ASSERT_LE(channels, lyr::host::max_sound_channels);
        std::vector<float> out(64 * static_cast<size_t>(channels));
        size_t total = 0;
        for (size_t n; (n = reader->read(out.data(), 64)) > 0;) {
            ASSERT_LE(n, 64u);
            total += n * static_cast<size_t>(channels);
        }
        EXPECT_LE(total, 16 * d.size() + 4096);  // bounded by the bytes, whatever the coding
    }
}

// A chunk before the sound data that claims to run past the end of the file (a LIST
// chunk with a size of 0xff000001, as a fuzzer found: libsndfile never returned from
// it) is refused with the reason, from a file and from memory; a recording whose data
// chunk is cut short is still read.
TEST_F(SoundFileTest, AChunkRunningPastTheEndIsRefusedButCutOffDataIsRead) {
    auto bytes = wav16(stereo_frames(100), 2, 44100);
    std::vector<unsigned char> list = {'L', 'I', 'S', 'T', 0x01, 0x00, 0x00, 0xff};
    list.resize(list.size() + 100, 0xff);
    auto damaged = bytes;
    damaged.insert(damaged.begin() + 36, list.begin(), list.end());  // after the fmt chunk
    for (bool from_file : {false, true}) {
        std::string error;
        auto reader = from_file ? lyr::host::open_sound_file(write("list.wav", damaged), error)
                                : lyr::host::open_sound_memory(damaged, error);
        EXPECT_FALSE(reader) << (from_file ? "file" : "memory");
        EXPECT_FALSE(error.empty());
#ifdef LYR_HAVE_SNDFILE
        EXPECT_NE(error.find("\"LIST\" chunk runs past the end"), std::string::npos) << error;
#endif
    }
    const std::vector<unsigned char> cut(bytes.begin(), bytes.begin() + 44 + 40 * 4);  // 40 of 100 frames
    std::string error;
    auto reader = lyr::host::open_sound_memory(cut, error);
    ASSERT_TRUE(reader) << error;
    std::vector<float> out(2 * 100);
    EXPECT_EQ(reader->read(out.data(), 100), 40u);
}

// Both kinds of recording file hold exactly what the outlet gave, and are
// complete after every run.
TEST_F(SoundFileTest, RecordingsStreamToWavAndTextCompleteAfterEachRun) {
    host.create("w", "lyr.probe~");
    host.create("t", "lyr.probe~");
    for (const char* name : {"p", "w", "t"}) host.audio(name, "noise:3");
    const std::string wav = (dir / "out.WAV").string(), text = (dir / "out.txt").string();
    host.record("p", 0);
    host.record("w", 0, wav);
    host.record("t", 0, text);
    EXPECT_THROW(host.recorded("w", 0), HostError);
    host.dsp(true);
    for (size_t run = 1; run <= 2; ++run) {
        host.run_samples(50000);
        const auto& want = host.recorded("p", 0);
        ASSERT_GE(want.size(), 50000 * run);
        std::string error;
        auto reader = lyr::host::open_sound_file(wav, error);
        ASSERT_TRUE(reader) << error;
        EXPECT_EQ(reader->info().channels, 1);
        EXPECT_EQ(reader->info().sample_rate, 44100);
        std::vector<float> got(want.size() + 10);
        ASSERT_EQ(reader->read(got.data(), got.size()), want.size());
        got.resize(want.size());
        EXPECT_EQ(got, want);
        std::ifstream in(text);
        std::vector<float> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(std::strtof(line.c_str(), nullptr));
        EXPECT_EQ(lines, want);
    }
}

TEST_F(SoundFileTest, WriteFailuresAreErrorsNotSilence) {
    EXPECT_THROW(host.record("p", 0, (dir / "no" / "such" / "x.wav").string()), HostError);
    EXPECT_THROW(host.record("p", 0, (dir / "no" / "such" / "x.txt").string()), HostError);
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    host.audio("p", "dc:0.5");
    host.record("p", 0, "/dev/full");
    host.dsp(true);
    EXPECT_THROW(host.run_samples(100000), HostError);
}

#ifdef LYR_HAVE_SNDFILE
// The same 16-bit stereo frames written by libsndfile as WAV, AIFF and FLAC (all
// lossless) play back as the same numbers.
TEST_F(SoundFileTest, FlacAndAiffGiveTheNumbersOfTheWav) {
    const size_t frames = 20000;
    const auto samples = stereo_frames(frames);
    const std::pair<const char*, int> formats[] = {{"same.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16},
                                                   {"same.aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_16},
                                                   {"same.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16}};
    std::vector<std::vector<float>> played;
    for (const auto& [name, format] : formats) {
        SF_INFO info{};
        info.samplerate = 44100;
        info.channels = 2;
        info.format = format;
        const std::string path = (dir / name).string();
        SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
        ASSERT_NE(f, nullptr) << name << ": " << sf_strerror(nullptr);
        ASSERT_EQ(sf_writef_short(f, samples.data(), static_cast<sf_count_t>(frames)), static_cast<sf_count_t>(frames));
        sf_close(f);
        played.push_back(play(path + ":2", frames));
        EXPECT_EQ(played.back(), played.front()) << name;
    }
    for (size_t i = 0; i < frames; ++i) ASSERT_EQ(played[0][i], samples[2 * i + 1] / 32768.0f) << i;
}
#endif

}  // namespace
