// Whether a glider circles, from its turn rate: turning at CIRCLING_TURN_RATE_DEG_S or
// more for CIRCLING_START_S starts circling, from the moment the turn began; turning less
// for CIRCLING_END_S ends it, from the moment the turn eased. A pull-up or a turn onto a
// new course is too short to count.
#pragma once

#include <optional>

constexpr double CIRCLING_TURN_RATE_DEG_S = 4.0;
constexpr double CIRCLING_START_S = 15.0;
constexpr double CIRCLING_END_S = 10.0;

class CirclingDetector {
public:
    // One moment, dt_s after the one before, turning at turn_rate_deg_s (either way).
    // True when this moment changed the state.
    bool step(double time_s, double dt_s, double turn_rate_deg_s);
    bool circling() const { return circling_; }
    // When the present state began: the moment the turning (or the easing) started.
    double since_s() const { return since_s_; }

private:
    bool circling_ = false;
    double since_s_ = 0.0;
    std::optional<double> other_from_s_;  // when the other state's condition began to hold
    double other_held_s_ = 0.0;
};
