// Recordings of signal outlets: kept in memory, or streamed to a file that is
// complete whenever a run returns.
#include <string>

#include "embedded_host.h"
#include "file_io.h"
#include "host_state.h"
#include "signal64.h"

namespace lyr::host {

// The outlet must exist and be typed "signal". Recording the same outlet again replaces the
// earlier recording and its file sink.
void Host::record(const std::string& name, int outlet, const std::string& file) {
    t_object* x = instance_or_throw(name);
    auto& outs = x->o_host->outlets;
    if (outlet < 0 || outlet >= static_cast<int>(outs.size()) || outs[static_cast<size_t>(outlet)]->type != "signal")
        throw HostError(name + " has no signal outlet " + std::to_string(outlet));
    Recording r;
    // The object's signal buffers hold only its signal outlets, so the outlet number is turned
    // into a position among them. For outlets typed signal, int, signal, outlet 2 gets
    // signal_index 1.
    for (int i = 0; i < outlet; ++i)
        if (outs[static_cast<size_t>(i)]->type == "signal") ++r.signal_index;
    if (!file.empty()) {
        if (!file_io().create_sink) throw HostError("cannot write " + file + ": this program writes no files");
        // The sink is created here with the session's current sample rate.
        r.file = file_io().create_sink(file, state().sample_rate);
    }
    state().recordings[{x, outlet}] = std::move(r);
}

const std::vector<float>& Host::recorded(const std::string& name, int outlet) const {
    t_object* x = instance_or_throw(name);
    auto it = state().recordings.find({x, outlet});
    if (it == state().recordings.end()) throw HostError(name + ":" + std::to_string(outlet) + " is not recorded");
    // Samples of a file recording go to the file and not to memory, so asking for them is an
    // error.
    if (it->second.file)
        throw HostError(name + ":" + std::to_string(outlet) + " is recorded to " + it->second.file->path());
    return it->second.samples;
}

// Called after each vector. Each recording takes the vector of its object's signal outlet,
// narrowed through the buffer's staging floats.
void write_recordings(HostState& s) {
    for (auto& [key, r] : s.recordings) {
        for (auto& b : s.buffers) {
            if (b->owner != key.first || r.signal_index >= static_cast<int>(b->outputs.size())) continue;
            // The 64-bit chain's samples, recorded as 32-bit floats.
            const auto& v = b->outputs[static_cast<size_t>(r.signal_index)];
            lyr::frame::narrow_samples(v.data(), b->staging.data(), v.size());
            if (r.file) r.file->write(b->staging);
            else r.samples.insert(r.samples.end(), b->staging.begin(), b->staging.end());
        }
    }
}

std::string flush_recordings(HostState& s) {
    std::string failed;
    for (auto& [key, r] : s.recordings)
        if (r.file && !r.file->flush() && failed.empty()) failed = r.file->path();
    return failed;
}

}  // namespace lyr::host
