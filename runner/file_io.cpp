// The runner's sound files, installed in the engine when the program starts:
// sources read through sound_file.h, recordings written as signal files.
#include "file_io.h"

#include "signal_file.h"
#include "sound_file.h"

namespace lyr::host {

namespace {

std::unique_ptr<SignalSink> create_signal_file(const std::string& path, double sample_rate) {
    return std::make_unique<SignalFile>(path, sample_rate);
}

[[maybe_unused]] const bool installed = (set_file_io({open_sound_file, create_signal_file}), true);

}  // namespace

}  // namespace lyr::host
