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
