// The panel's frame rate and when each frame happens: frame n comes n x 1000 / 18 ms
// (rounded down) after the clock's start, so 18 frames make exactly one simulated second.
#pragma once

#include <cstdint>

#include "sim_clock.h"

constexpr int FRAMES_PER_SECOND = 18;

class FrameClock {
public:
    explicit FrameClock(SimClock& clock) : clock_(clock), start_ms_(clock.now_ms()) {}

    int64_t frames() const { return frames_; }
    int64_t next_frame_ms() const { return frame_ms(frames_ + 1); }
    // Moves the clock on to the next frame's time and counts the frame.
    void advance() {
        ++frames_;
        clock_.advance_ms(frame_ms(frames_) - clock_.now_ms());
    }

private:
    int64_t frame_ms(int64_t frame) const { return start_ms_ + frame * 1000 / FRAMES_PER_SECOND; }

    SimClock& clock_;
    int64_t start_ms_;
    int64_t frames_ = 0;
};
