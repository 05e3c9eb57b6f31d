/*
 * Turns samples into text lines in its own 256 KiB buffer, with stdio buffering switched off, and
 * writes the buffer out whenever the next number might not fit. flush drains and flushes the
 * stream; the destructor drains before closing.
 */
#include "text_sample_writer.h"

#include "number_text.h"

namespace lyr::host {

namespace {
constexpr std::size_t buffer_size = 1 << 18;
}

std::unique_ptr<TextSampleWriter> TextSampleWriter::create(const std::string& path, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "cannot create the file";
        return nullptr;
    }
    return std::unique_ptr<TextSampleWriter>(new TextSampleWriter(file));
}

TextSampleWriter::TextSampleWriter(std::FILE* file) : file_(file), buffer_(buffer_size) {
    std::setvbuf(file_, nullptr, _IONBF, 0);  // the buffer here is the only one
}

TextSampleWriter::~TextSampleWriter() {
    drain();
    std::fclose(file_);
}

bool TextSampleWriter::write(std::span<const float> samples) {
    for (float v : samples) {
        // Room is kept for the longest number text plus its newline.
        if (buffer_size - used_ < number_text_capacity + 1) drain();
        char* end = write_float(buffer_.data() + used_, v);
        *end++ = '\n';
        used_ = static_cast<std::size_t>(end - buffer_.data());
    }
    return ok_;
}

bool TextSampleWriter::drain() {
    if (used_ && std::fwrite(buffer_.data(), 1, used_, file_) != used_) ok_ = false;
    used_ = 0;
    return ok_;
}

// An earlier failed write makes flush false even when this drain succeeds.
bool TextSampleWriter::flush() { return drain() && std::fflush(file_) == 0 && ok_; }

}  // namespace lyr::host
