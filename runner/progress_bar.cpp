/*
 * Draws a one-line bar on out_ in place: each draw starts with a carriage return and ends with the
 * erase-to-end-of-line escape, so a shorter line leaves no tail. begin() sets the start time,
 * update() draws at most every 100 ms once 2 s have passed, and clear() or end() erase the line
 * only if one was drawn.
 */
#include "progress_bar.h"

#include <algorithm>

namespace lyr::host {

namespace {
constexpr auto quiet_start = std::chrono::seconds(2);  // short runs draw nothing
constexpr auto redraw_every = std::chrono::milliseconds(100);
constexpr int width = 30;
}  // namespace

void ProgressBar::begin() {
    started_ = Clock::now();
    // Resetting to the clock's epoch lets the first update past the quiet start draw at once.
    drawn_ = {};
    shown_ = false;
}

void ProgressBar::update(double done_ms, double total_ms) {
    if (!enabled_ || total_ms <= 0) return;
    const auto now = Clock::now();
    if (now - started_ < quiet_start || now - drawn_ < redraw_every) return;
    drawn_ = now;
    shown_ = true;
    const double fraction = std::clamp(done_ms / total_ms, 0.0, 1.0);
    const double wall = std::chrono::duration<double>(now - started_).count();
    char bar[width + 1];
    // Truncates: 0.49 of 30 fills 14 marks.
    const int filled = static_cast<int>(fraction * width);
    for (int i = 0; i < width; ++i) bar[i] = i < filled ? '#' : '-';
    bar[width] = '\0';
    std::fprintf(out_, "\r[%s] %.1f s of %.1f s  %3.0f%%  %.0fx real time\033[K", bar, done_ms / 1000, total_ms / 1000,
                 fraction * 100, done_ms / 1000 / wall);
    std::fflush(out_);
}

void ProgressBar::clear() {
    if (!shown_) return;
    std::fputs("\r\033[K", out_);
    std::fflush(out_);
    shown_ = false;
}

void ProgressBar::end() { clear(); }

}  // namespace lyr::host
