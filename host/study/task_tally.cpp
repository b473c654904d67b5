// Tallying the task from the samples.
#include "task_tally.h"

#include "host/sim/glider_motion.h"

namespace {

// The energy height over the goal's elevation.
double height_over_goal_m(const FlightSample& sample) {
    return energy_height_m(sample.altitude_m - sample.goal_elevation_m, sample.true_airspeed_ms);
}

}  // namespace

void TaskTally::add(const FlightSample& sample) {
    if (arrived()) return;
    const double now_s = double(sample.time_ms) / 1000.0;
    if (!last_) {
        start_s = now_s;
        start_distance_km = sample.goal_distance_km;
        start_height_m = height_over_goal_m(sample);
    } else if (last_->phase == PilotPhase::Climb) {
        climb_s += now_s - double(last_->time_ms) / 1000.0;
        climb_gain_m += height_over_goal_m(sample) - height_over_goal_m(*last_);
    }
    task_s = now_s - start_s;
    distance_km = start_distance_km - sample.goal_distance_km;
    if (sample.phase == PilotPhase::Arrived) {
        arrival_height_m = sample.altitude_m - sample.goal_elevation_m;
        arrival_energy_height_m = height_over_goal_m(sample);
    }
    last_ = sample;
}

double TaskTally::speed_kmh() const {
    const double end_height_m = arrived() ? arrival_energy_height_m : start_height_m;
    const double climb_ms = average_climb_ms();
    const double height_s = climb_ms > 0.0 ? (end_height_m - start_height_m) / climb_ms : 0.0;
    const double time_s = task_s - height_s;
    return time_s > 0.0 ? distance_km / (time_s / 3600.0) : 0.0;
}
