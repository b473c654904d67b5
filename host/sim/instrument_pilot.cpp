// The speed command followed a step at a time.
#include "instrument_pilot.h"

#include <algorithm>
#include <cmath>

const char* pilot_kind_name(PilotKind kind) {
    switch (kind) {
        case PilotKind::Reckoning: return "reckoning";
        case PilotKind::Instrument: return "instrument";
    }
    return "?";
}

bool reading_guides_speed(const ComputerReading& reading) {
    return reading.on && reading.maccready_page && reading.speed_command_bars.has_value();
}

double instrument_final_glide_margin_m(const ComputerReading& reading) {
    return INSTRUMENT_FINAL_GLIDE_MARGIN_M + INSTRUMENT_RESERVE_M_PER_KM * reading.goal_distance_km.value_or(0.0);
}

double SpeedCommandFollower::target_kmh(int command_bars, double airspeed_kmh, double time_s, double lowest_kmh,
                                        double highest_kmh) {
    if (!target_kmh_) {
        target_kmh_ = std::clamp(airspeed_kmh, lowest_kmh, highest_kmh);
        looked_at_s_ = time_s;
        return *target_kmh_;
    }
    // A look only once the last step has been flown: the command compares the speed to
    // fly with the airspeed, and the airspeed takes a few seconds to follow the stick.
    const double since_s = time_s - looked_at_s_;
    const bool settled = std::fabs(airspeed_kmh - *target_kmh_) <= SETTLED_WITHIN_KMH;
    if (command_bars != 0 && ((settled && since_s >= COMMAND_LOOK_INTERVAL_S) || since_s >= COMMAND_LONGEST_WAIT_S)) {
        target_kmh_ = std::clamp(*target_kmh_ + KMH_PER_COMMAND_BAR * command_bars, lowest_kmh, highest_kmh);
        looked_at_s_ = time_s;
    }
    return *target_kmh_;
}

void ClimbDifference::note(double time_s, double difference_m, double energy_height_m) {
    shown_.push_back({time_s, difference_m, energy_height_m});
    // Keeps one noted at least DIFFERENCE_BEFORE_LIFT_S ago, and none older.
    while (shown_.size() > 1 && time_s - shown_[1].time_s >= DIFFERENCE_BEFORE_LIFT_S) shown_.pop_front();
}

void ClimbDifference::start_climb(double time_s) {
    before_climb_.reset();
    for (const Shown& shown : shown_)
        if (time_s - shown.time_s >= DIFFERENCE_BEFORE_LIFT_S) before_climb_ = shown;
    shown_.clear();
}

std::optional<double> ClimbDifference::now_m(double energy_height_m) const {
    if (!before_climb_) return std::nullopt;
    return before_climb_->difference_m + (energy_height_m - before_climb_->energy_height_m);
}

double maccready_for_height_ms(double chosen_ms, double band_share) {
    if (band_share >= LOW_BAND_SHARE) return chosen_ms;
    const double lowered_ms = chosen_ms * std::max(0.0, band_share) / LOW_BAND_SHARE;
    // In whole steps, with a hair's room for the rounding of the share.
    return std::floor(lowered_ms / MACCREADY_STEP_MS + 1e-6) * MACCREADY_STEP_MS;
}

std::optional<int> MacCreadyHand::press(const ComputerReading& reading, double band_share, double time_s) {
    if (!reading.maccready_page || !reading.maccready_ms) return std::nullopt;
    const double shown_ms = *reading.maccready_ms;
    const double half_step_ms = MACCREADY_STEP_MS / 2.0;
    if (!lowered_) chosen_ms_ = shown_ms;
    const double wanted_ms = maccready_for_height_ms(*chosen_ms_, band_share);
    if (wanted_ms < *chosen_ms_ - half_step_ms) lowered_ = true;
    if (std::fabs(shown_ms - wanted_ms) < half_step_ms) {
        if (lowered_ && wanted_ms >= *chosen_ms_ - half_step_ms) lowered_ = false;  // put back
        return std::nullopt;
    }
    if (!lowered_ || time_s - pressed_at_s_ < MACCREADY_PRESS_INTERVAL_S) return std::nullopt;
    pressed_at_s_ = time_s;
    return wanted_ms > shown_ms ? 1 : -1;
}
