// The wind as pilots give it: the direction it blows from and its speed.
#pragma once

#include "frame/units.h"
#include "ground_vector.h"

// The strongest wind a flight takes [km/h]: a scenario's, and the live page's.
constexpr double WIND_SPEED_MAX_KMH = 200.0;

struct Wind {
    double from_deg = 0.0;   // compass direction the wind comes from
    double speed_kmh = 0.0;
};

// The air's velocity over the ground [m/s]: toward the opposite of where it comes from.
inline GroundVector wind_velocity_ms(const Wind& wind) {
    return unit_toward(wind.from_deg + 180.0) * (wind.speed_kmh / KMH_PER_MS);
}

// The component of the wind against a track [km/h]: positive a head wind, negative a tail wind.
inline double head_wind_kmh(const Wind& wind, double track_deg) {
    return -dot(wind_velocity_ms(wind), unit_toward(track_deg)) * KMH_PER_MS;
}
