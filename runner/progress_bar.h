// The runner's progress line on standard error: logical time done, percent, and
// how many times faster than real time the run goes. Shown only once a run has
// taken a couple of seconds of wall time, redrawn a few times a second, and
// cleared when the run ends.
#pragma once

#include <chrono>
#include <cstdio>

namespace lyr::host {

class ProgressBar {
public:
    // `enabled` false draws nothing (standard error not a terminal, or --quiet).
    explicit ProgressBar(bool enabled, std::FILE* out = stderr) : enabled_(enabled), out_(out) {}

    void begin();
    void update(double done_ms, double total_ms);
    void end();
    // Takes the line away before other text goes to the same terminal; the next
    // update draws it again.
    void clear();

    static void report(void* bar, double done_ms, double total_ms) {
        static_cast<ProgressBar*>(bar)->update(done_ms, total_ms);
    }

private:
    using Clock = std::chrono::steady_clock;
    bool enabled_;
    std::FILE* out_;
    bool shown_ = false;
    Clock::time_point started_, drawn_;
};

}  // namespace lyr::host
