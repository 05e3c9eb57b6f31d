// Recorded samples as text: one number a line, each the shortest text that reads
// back to the same 32-bit float, written in large blocks.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "sound_file.h"

namespace lyr::host {

class TextSampleWriter final : public SoundWriter {
public:
    // Null with a reason when the file cannot be created.
    static std::unique_ptr<TextSampleWriter> create(const std::string& path, std::string& error);
    ~TextSampleWriter() override;
    TextSampleWriter(const TextSampleWriter&) = delete;
    TextSampleWriter& operator=(const TextSampleWriter&) = delete;

    bool write(std::span<const float> samples) override;
    bool flush() override;

private:
    explicit TextSampleWriter(std::FILE* file);
    bool drain();

    std::FILE* file_;
    std::vector<char> buffer_;
    std::size_t used_ = 0;
    bool ok_ = true;
};

}  // namespace lyr::host
