// Drawing the progress bar on standard error.
#include "progress_bar.h"

#ifdef _WIN32
#include <io.h>
#define isatty _isatty
#define STDERR_FILENO 2
#else
#include <unistd.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "host/run/run_clock_text.h"

namespace {

// Simulated time over which the shown end follows a new estimate about two thirds of the
// way: long enough to ride out a climb in a thermal, short enough to follow a real change.
constexpr double STEADYING_MS = 120000.0;

}  // namespace

bool standard_error_is_terminal() { return isatty(STDERR_FILENO) != 0; }

void ProgressBar::operator()(int64_t now_ms, int64_t end_ms) {
    if (shown_ < 0 || end_ms <= now_ms) {
        end_ms_ = double(end_ms);  // the first estimate, or the end reached
    } else {
        const double weight = 1.0 - std::exp(-double(std::max<int64_t>(0, now_ms - last_ms_)) / STEADYING_MS);
        end_ms_ += (double(end_ms) - end_ms_) * weight;
    }
    last_ms_ = now_ms;
    const int64_t shown_end_ms = std::max<int64_t>(now_ms, int64_t(std::llround(end_ms_)));
    int percent = shown_end_ms > 0 ? int(std::min<int64_t>(100, now_ms * 100 / shown_end_ms)) : 100;
    percent = std::max(percent, shown_);  // a bar never moves back
    if (percent == shown_) return;
    shown_ = percent;
    const int filled = percent * WIDTH / 100;
    std::fprintf(stderr, "\r[%.*s%*s] %3d%%  %s of about %s ", filled, "########################################",
                 WIDTH - filled, "", percent, clock_text(now_ms).c_str(), clock_text(shown_end_ms).c_str());
    std::fflush(stderr);
}

void ProgressBar::finish() {
    if (shown_ >= 0) std::fputc('\n', stderr);
    shown_ = -1;
}
