/*
 * Records one signal into a file whose kind follows its name: the float WAV writer for a ".wav"
 * ending, the text writer otherwise. Samples are gathered into blocks of 32768 and each full block
 * goes to the writer; flush hands over the rest and completes the file, and the destructor calls
 * it.
 */
#include "signal_file.h"

#include <algorithm>
#include <cctype>

#include "embedded_host.h"
#include "text_sample_writer.h"

namespace lyr::host {

namespace {

constexpr std::size_t block = 1 << 15;  // samples gathered per write

bool is_wav_name(const std::string& path) {
    if (path.size() < 4) return false;
    std::string tail = path.substr(path.size() - 4);
    // Any case matches: "take.WAV" is a WAV file.
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
    return tail == ".wav";
}

}  // namespace

SignalFile::SignalFile(const std::string& path, double sample_rate) : path_(path) {
    std::string error;
    if (is_wav_name(path)) writer_ = create_float_wav(path, sample_rate, error);
    else writer_ = TextSampleWriter::create(path, error);
    if (!writer_) throw HostError("cannot write " + path + ": " + error);
    pending_.reserve(block);
}

SignalFile::~SignalFile() { flush(); }

void SignalFile::write(std::span<const float> samples) {
    while (!samples.empty()) {
        // Takes only what fits the block: with 32000 pending and 2000 given, 768 fill the block,
        // it is written, and 1232 stay pending.
        std::size_t n = std::min(samples.size(), block - pending_.size());
        pending_.insert(pending_.end(), samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(n));
        samples = samples.subspan(n);
        if (pending_.size() == block) {
            if (!writer_->write(pending_)) ok_ = false;
            pending_.clear();
        }
    }
}

bool SignalFile::flush() {
    // ok_ never turns true again, so one failed write makes every later flush false.
    if (!pending_.empty() && !writer_->write(pending_)) ok_ = false;
    pending_.clear();
    if (!writer_->flush()) ok_ = false;
    return ok_;
}

}  // namespace lyr::host
