// The moving map's figures, read off the glider flight.
#include "live_map.h"

#include <cmath>

#include "host/sim/final_glide.h"
#include "host/sim/thermal.h"

namespace {

// Metres to the centimetre, so that the state stays short.
double rounded_m(double metres) { return std::round(metres * 100.0) / 100.0; }

nlohmann::json place_json(GroundVector p) { return {{"east_m", rounded_m(p.east)}, {"north_m", rounded_m(p.north)}}; }

}  // namespace

nlohmann::json live_map_fixed_json(const GliderFlight& flight) {
    const AirMass& air = flight.air;
    nlohmann::json thermals = nlohmann::json::array();
    for (const Thermal& thermal : air.thermals) {
        // Its size halfway up the layer it lifts, where a pilot mostly meets it.
        const ThermalSection section = thermal_section(thermal, thermal.mixing_height_m / 2.0);
        nlohmann::json t = place_json(thermal.centre_m);
        t["core_radius_m"] = rounded_m(section.core_radius_m);
        t["outer_radius_m"] = rounded_m(section.outer_radius_m);
        t["peak_updraft_ms"] = rounded_m(section.peak_updraft_ms);
        t["top_m"] = rounded_m(air.ground_elevation_m + thermal.mixing_height_m);
        thermals.push_back(t);
    }
    const Task& task = flight.pilot.task;
    nlohmann::json goal = place_json(task.goal_m);
    goal["elevation_m"] = task.goal_elevation_m;
    return {{"goal", goal},
            {"safety_height_m", task.safety_height_m},
            {"ground_m", air.ground_elevation_m},
            {"cloud_base_m", air.cloud_base_m ? nlohmann::json(*air.cloud_base_m) : nlohmann::json(nullptr)},
            {"thermals", thermals}};
}

nlohmann::json live_map_moving_json(const GliderFlight& flight, int fixed_version) {
    const FlightSample& sample = flight.sample();
    const Task& task = flight.pilot.task;
    nlohmann::json reach = nlohmann::json::array();
    for (double r : final_glide_reach_m(flight.glider, flight.air, flight.polar, flight.pilot.maccready_ms,
                                        flight.air.ground_elevation_m + task.safety_height_m, REACH_DIRECTIONS))
        reach.push_back(std::round(r));
    nlohmann::json glider = place_json(sample.position_m);
    glider["heading_deg"] = rounded_m(sample.heading_deg);
    glider["track_deg"] = rounded_m(bearing_deg(flight.glider.ground_velocity_ms));
    return {{"fixed_version", fixed_version},
            {"glider", glider},
            {"drift_m", place_json(flight.air.drift_m(double(sample.time_ms) / 1000.0))},
            {"wind", {{"from_deg", flight.air.wind.from_deg}, {"speed_kmh", flight.air.wind.speed_kmh}}},
            {"maccready_ms", flight.pilot.maccready_ms},
            {"reach_m", reach}};
}
