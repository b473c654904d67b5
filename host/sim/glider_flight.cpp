// Stepping the flight, its sample, and handing the sample to the aircraft's tokens.
#include "glider_flight.h"

#include <algorithm>

#include "air_data.h"
#include "flight_tokens.h"
#include "frame/units.h"

const FlightSample& GliderFlight::step_to(int64_t now_ms) {
    std::optional<PilotPhase> entered;
    if (moving && last_ms_ && now_ms > *last_ms_) {
        // The first step the flight moves releases the glider from the tow; a flight that
        // moved from its first step was never on tow, and enters nothing.
        if (pilot.phase() == PilotPhase::Tow) {
            pilot.release(double(*last_ms_) / MS_PER_SECOND);
            if (stood_on_tow_) entered = pilot.phase();
        }
        const double dt_s = double(now_ms - *last_ms_) / MS_PER_SECOND;
        const double time_s = double(*last_ms_) / MS_PER_SECOND;
        if (pilot_on && !glider.on_ground) {
            const PilotPhase before = pilot.phase();
            controls = pilot.decide(glider, air, polar, time_s, dt_s);
            if (pilot.phase() != before) entered = pilot.phase();
        }
        step_glider(glider, controls, air, polar, time_s, dt_s);
    }
    if (!moving && last_ms_ && now_ms > *last_ms_) stood_on_tow_ = pilot.phase() == PilotPhase::Tow;
    last_ms_ = now_ms;
    take_sample(now_ms, entered);
    if (navigation.due(now_ms)) {
        NavigationFix fix;
        fix.goal_elevation_m = sample_.goal_elevation_m;
        fix.goal_distance_km = sample_.goal_distance_km;
        fix.goal_bearing_deg = bearing_deg(pilot.task.goal_m - glider.position_m);
        fix.track_deg = sample_.track_deg;
        fix.ground_speed_kmh = sample_.ground_speed_kmh;
        navigation.step(now_ms, fix);
    }
    return sample_;
}

void GliderFlight::take_sample(int64_t now_ms, std::optional<PilotPhase> entered) {
    FlightSample& s = sample_;
    s.time_ms = now_ms;
    s.pilot_on = pilot_on;
    s.phase = pilot.phase();
    s.entered = entered;
    s.position_m = glider.position_m;
    s.geo_position = earth.map.geo_position({glider.position_m.east, glider.position_m.north});
    s.altitude_m = glider.altitude_m;
    s.pressure_altitude_m = air.pressure_altitude_m(glider.altitude_m);
    s.indicated_airspeed_kmh = indicated_airspeed_kmh(glider, air);
    s.true_airspeed_ms = glider.true_airspeed_ms;
    s.vertical_speed_ms = glider.vertical_speed_ms;
    s.air_rising_ms = glider.air_rising_ms;
    s.heading_deg = glider.heading_deg;
    s.bank_deg = glider.bank_deg;
    s.pitch_deg = glider.pitch_deg;
    s.ground_speed_kmh = length(glider.ground_velocity_ms) * KMH_PER_MS;
    s.track_deg = bearing_deg(glider.ground_velocity_ms);
    s.goal_distance_km = length(pilot.task.goal_m - glider.position_m) / METRES_PER_KM;
    s.goal_elevation_m = pilot.task.goal_elevation_m;
    s.required_altitude_m = sample_required_altitude
                                ? required_altitude_m(glider, pilot.task, air, polar, pilot.maccready_ms, pilot.met_netto_ms())
                                : std::nullopt;
    s.on_ground = glider.on_ground;
}

void GliderFlight::write_tokens(Aircraft& aircraft) const {
    if (!moving) return;
    write_flight_tokens(sample_, aircraft);
}
