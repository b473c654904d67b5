// What one step of the glider flight leaves for everything above it to read — the
// tokens, the navigation program, the trace, the chart and the live view — worked out
// once a step: the glider's state at the step's end and the numbers derived from it.
#pragma once

#include <cstdint>
#include <optional>

#include "ground_vector.h"
#include "host/flightdata/geo_position.h"
#include "pilot.h"

struct FlightSample {
    int64_t time_ms = 0;
    bool pilot_on = true;
    PilotPhase phase = PilotPhase::Tow;
    std::optional<PilotPhase> entered;  // the phase the pilot entered in this step
    GroundVector position_m;
    flightdata::GeoPosition geo_position;  // the place on the earth (the map about the origin)
    double altitude_m = 0.0;            // above sea level
    // The standard atmosphere's altitude of the static pressure the glider flies in
    // (from the day's sea-level pressure; no altimeter setting corrects it).
    double pressure_altitude_m = 0.0;
    double indicated_airspeed_kmh = 0.0;
    double true_airspeed_ms = 0.0;
    double vertical_speed_ms = 0.0;
    double air_rising_ms = 0.0;         // the air's own vertical speed where the glider is
    double heading_deg = 0.0;
    double bank_deg = 0.0;              // positive to the right
    double pitch_deg = 0.0;
    double ground_speed_kmh = 0.0;
    double track_deg = 0.0;             // the way over the ground, clockwise from north
    double goal_distance_km = 0.0;  // with a task, still to fly along its legs
    double goal_elevation_m = 0.0;
    int task_points_reached = 0;    // of the scenario's task, as the navigation counts them
    std::optional<double> required_altitude_m;  // none when no height reaches the goal, or not sampled
    bool on_ground = false;
};
