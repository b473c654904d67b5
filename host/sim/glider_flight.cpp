// Stepping the flight and handing its state to the aircraft's tokens.
#include "glider_flight.h"

#include <algorithm>

#include "air_data.h"
#include "frame/units.h"

std::optional<PilotPhase> GliderFlight::step_to(int64_t now_ms) {
    std::optional<PilotPhase> changed;
    if (moving && last_ms_ && now_ms > *last_ms_) {
        const double dt_s = double(now_ms - *last_ms_) / MS_PER_SECOND;
        const double time_s = double(*last_ms_) / MS_PER_SECOND;
        if (pilot_on && !glider.on_ground) {
            const PilotPhase before = pilot.phase();
            controls = pilot.decide(glider, air, polar, time_s, dt_s);
            if (pilot.phase() != before) changed = pilot.phase();
        }
        step_glider(glider, controls, air, polar, time_s, dt_s);
    }
    last_ms_ = now_ms;
    if (navigation.due(now_ms)) navigation.step(now_ms, navigation_fix());
    return changed;
}

NavigationFix GliderFlight::navigation_fix() const {
    const GroundVector to_goal = pilot.task.goal_m - glider.position_m;
    NavigationFix fix;
    fix.goal_elevation_m = pilot.task.goal_elevation_m;
    fix.goal_distance_km = length(to_goal) / METRES_PER_KM;
    fix.goal_bearing_deg = bearing_deg(to_goal);
    fix.track_deg = bearing_deg(glider.ground_velocity_ms);
    fix.ground_speed_kmh = length(glider.ground_velocity_ms) * KMH_PER_MS;
    return fix;
}

void GliderFlight::write_tokens(Aircraft& aircraft) const {
    if (!moving) return;
    aircraft.set(TOKEN_AIRSPEED_KNOTS, indicated_airspeed_kmh() * KNOTS_PER_KMH);
    aircraft.set(TOKEN_VERTICAL_SPEED_256THS_MS, glider.vertical_speed_ms * VERTICAL_SPEED_256THS_PER_MS);
    aircraft.air_data().set_pressure_altitude_m(air.pressure_altitude_m(glider.altitude_m));
    aircraft.set(TOKEN_PITCH_DEG, glider.pitch_deg);
    aircraft.set(TOKEN_BANK_DEG, -glider.bank_deg);  // the indicator's bank is positive to the left
}
