// The glide home as the pilot and the map reckon it: at the speed to fly for a MacCready
// setting, through the wind, down to an arrival height. One set of sums for the height
// the goal needs and for how far the glider reaches in each direction.
#pragma once

#include <optional>
#include <vector>

#include "air_mass.h"
#include "glider_motion.h"
#include "glider_polar.h"

struct Task;

// A glide at the speed to fly: how fast it sinks and how fast it goes through the air [m/s].
struct Glide {
    double sink_ms = 0.0;
    double true_airspeed_ms = 0.0;
    // How fast it goes over the ground along a track through a wind [m/s].
    double ground_speed_ms(const Wind& wind, double track_deg) const {
        return true_airspeed_ms - head_wind_kmh(wind, track_deg) / KMH_PER_MS;
    }
};

// The glide flown with the density of mid_altitude_m (above sea level), through air that
// rises at netto_ms (negative: sinks).
Glide glide_at_speed_to_fly(const AirMass& air, const GliderPolar& polar, double maccready_ms, double netto_ms,
                            double mid_altitude_m);

// Height above sea level [m] needed to glide to the goal at the speed to fly for a
// MacCready setting and arrive at its safety height, with the wind there now, through
// air that rises at netto_ms on the way (negative: sinks), at the true airspeed of the
// glide's middle height; nothing when the head wind leaves the glide no ground speed to
// speak of (no height will do).
std::optional<double> required_altitude_m(const GliderState& glider, const Task& task, const AirMass& air,
                                          const GliderPolar& polar, double maccready_ms, double netto_ms = 0.0);

// How far [m] the glider glides in each of `directions` compass directions (the first due
// north, then clockwise, evenly spaced) before it is down to arrival_m above sea level, at
// the speed to fly for a MacCready setting in still air but for the wind: the same sums
// as the height the goal needs. 0 where it is already lower or the wind holds it back.
std::vector<double> final_glide_reach_m(const GliderState& glider, const AirMass& air, const GliderPolar& polar,
                                        double maccready_ms, double arrival_m, int directions);
