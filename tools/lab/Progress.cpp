/*
 * Turns a count of finished rounds into a progress display with an estimate. The constructor
 * settles whether the stream is a terminal and starts the clock, so the pace includes whatever
 * time passes before the first update.
 */
#include "tools/lab/Progress.h"

#include <unistd.h>

#include <string>

namespace lab {

namespace {

std::string duration(double s) {
    // Rounding comes before the unit is chosen, so 59.6 prints as "1m00s" and not "60s".
    const int t = static_cast<int>(s + 0.5);
    char buf[32];
    if (t >= 3600) {
        std::snprintf(buf, sizeof buf, "%dh%02dm", t / 3600, t / 60 % 60);
    } else if (t >= 60) {
        std::snprintf(buf, sizeof buf, "%dm%02ds", t / 60, t % 60);
    } else {
        std::snprintf(buf, sizeof buf, "%ds", t);
    }
    return buf;
}

}  // namespace

Progress::Progress(int total, FILE* to)
    : total_(total),
      to_(to),
      terminal_(isatty(fileno(to))),
      start_(std::chrono::steady_clock::now()) {}

void Progress::update(int done) {
    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    // Average pace times rounds left: 20 of 80 done in 10 s gives 10 / 20 * 60 = 30 s.
    const double left = done > 0 ? elapsed / done * (total_ - done) : 0;
    const std::string eta = done > 0 ? duration(left) + " left" : "estimating";
    if (terminal_) {
        constexpr int kWidth = 30;
        const int filled = total_ ? done * kWidth / total_ : kWidth;
        std::string bar(static_cast<size_t>(filled), '#');
        bar.resize(kWidth, '.');
        // The trailing spaces cover leftovers when the new text is shorter than the last.
        std::fprintf(to_, "\r[%s] %d/%d rounds, %s   ", bar.c_str(), done, total_, eta.c_str());
        std::fflush(to_);
        return;
    }
    const int tenth = total_ ? done * 10 / total_ : 10;
    // lastTenth_ starts at -1, so the first call prints even at 0 rounds.
    if (tenth == lastTenth_) return;
    lastTenth_ = tenth;
    std::fprintf(to_, "%d/%d rounds (%d%%), %s\n", done, total_, tenth * 10, eta.c_str());
}

void Progress::finish() {
    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    if (terminal_) std::fprintf(to_, "\n");
    std::fprintf(to_, "%d rounds in %s\n", total_, duration(elapsed).c_str());
}

}  // namespace lab
