// The two thresholds, each held for its time.
#include "circling_detector.h"

#include <cmath>

bool CirclingDetector::step(double time_s, double dt_s, double turn_rate_deg_s) {
    const bool turning = std::abs(turn_rate_deg_s) >= CIRCLING_TURN_RATE_DEG_S;
    if (turning == circling_) {
        other_from_s_.reset();
        other_held_s_ = 0.0;
        return false;
    }
    if (!other_from_s_) {
        other_from_s_ = time_s - dt_s;  // the condition held over the step that led here
        other_held_s_ = 0.0;
    }
    other_held_s_ += dt_s;
    if (other_held_s_ < (circling_ ? CIRCLING_END_S : CIRCLING_START_S)) return false;
    circling_ = !circling_;
    since_s_ = *other_from_s_;
    other_from_s_.reset();
    other_held_s_ = 0.0;
    return true;
}
