// A recorded signal outlet's file: a 32-bit float WAV when the name ends in
// ".wav", text otherwise. Samples are gathered into large blocks before they are
// written, so memory stays bounded whatever the length of the run.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "file_io.h"
#include "sound_file.h"

namespace lyr::host {

class SignalFile : public SignalSink {
public:
    // Throws HostError when the file cannot be created.
    SignalFile(const std::string& path, double sample_rate);
    ~SignalFile() override;
    SignalFile(const SignalFile&) = delete;
    SignalFile& operator=(const SignalFile&) = delete;

    void write(std::span<const float> samples) override;
    // Writes what is gathered and completes the file; false once anything failed.
    bool flush() override;
    const std::string& path() const override { return path_; }

private:
    std::string path_;
    std::unique_ptr<SoundWriter> writer_;
    std::vector<float> pending_;
    bool ok_ = true;
};

}  // namespace lyr::host
