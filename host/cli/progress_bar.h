// A bar on the terminal toward a likely end: redrawn when the whole percent changes,
// never moving back, its end an estimate said as one ("of about 0:13:26") and steadied
// so that it does not jump with every change of the glider's pace.
#pragma once

#include <cstdint>

// Whether standard error is a terminal, where a bar may be drawn.
bool standard_error_is_terminal();

class ProgressBar {
public:
    void operator()(int64_t now_ms, int64_t end_ms);
    // Ends the bar's line, so that what is printed next starts on a line of its own.
    void finish();
    ~ProgressBar() { finish(); }

private:
    static constexpr int WIDTH = 40;
    int shown_ = -1;
    double end_ms_ = 0.0;   // the steadied estimate
    int64_t last_ms_ = 0;   // simulated time of the last report
};
