// The glide home's sums: the speed to fly, its sink at the glide's density, the wind along the track.
#include "final_glide.h"

#include <algorithm>

#include "airspeed.h"
#include "frame/units.h"
#include "pilot.h"

Glide glide_at_speed_to_fly(const AirMass& air, const GliderPolar& polar, double maccready_ms, double netto_ms,
                            double mid_altitude_m) {
    // The glide ends lower, where the air is denser and the same indicated speed slower.
    const double density = air.density_kg_m3(mid_altitude_m);
    const double speed_kmh = speed_to_fly_kmh(polar, maccready_ms, netto_ms);
    const double tas_ms = true_airspeed(speed_kmh / KMH_PER_MS, density);
    Glide glide;
    glide.sink_ms = -polar_sink_ms(polar, speed_kmh) * tas_ms / (speed_kmh / KMH_PER_MS) - netto_ms;
    glide.true_airspeed_ms = tas_ms;
    return glide;
}

std::optional<double> required_altitude_m(const GliderState& glider, const Task& task, const AirMass& air,
                                          const GliderPolar& polar, double maccready_ms, double netto_ms) {
    const GroundVector to_goal = task.goal_m - glider.position_m;
    const double distance_m = length(to_goal);
    const double arrival_m = task.goal_elevation_m + task.safety_height_m;
    if (distance_m < 1.0) return arrival_m;
    const Glide glide = glide_at_speed_to_fly(air, polar, maccready_ms, netto_ms, (glider.altitude_m + arrival_m) / 2.0);
    const double ground_speed_ms = glide.ground_speed_ms(air.wind, bearing_deg(to_goal));
    if (ground_speed_ms <= 1.0) return std::nullopt;  // the wind is stronger than the glider
    return arrival_m + distance_m / ground_speed_ms * glide.sink_ms;
}

std::vector<double> final_glide_reach_m(const GliderState& glider, const AirMass& air, const GliderPolar& polar,
                                        double maccready_ms, double arrival_m, int directions) {
    std::vector<double> reach(size_t(std::max(directions, 0)), 0.0);
    const double spare_m = glider.altitude_m - arrival_m;
    const Glide glide = glide_at_speed_to_fly(air, polar, maccready_ms, 0.0, (glider.altitude_m + arrival_m) / 2.0);
    if (spare_m <= 0.0 || glide.sink_ms <= 0.0) return reach;
    for (size_t i = 0; i < reach.size(); ++i) {
        const double ground_speed_ms = glide.ground_speed_ms(air.wind, 360.0 * double(i) / double(reach.size()));
        if (ground_speed_ms > 1.0) reach[i] = spare_m / glide.sink_ms * ground_speed_ms;
    }
    return reach;
}
