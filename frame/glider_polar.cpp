// The parabolic polar, scaled by wing loading and load factor.
#include "glider_polar.h"

#include <cmath>

double polar_scale(const GliderPolar& polar, double load_factor) {
    return std::sqrt(polar.mass_kg / polar.wing_area_m2 * GRAVITY_MS2 * load_factor);
}

double polar_sink_ms(const GliderPolar& polar, double airspeed_kmh, double load_factor) {
    const double q = polar_scale(polar, load_factor);
    return polar.a * airspeed_kmh * airspeed_kmh / q + polar.b * airspeed_kmh + polar.c * q;
}

double min_sink_speed_kmh(const GliderPolar& polar, double load_factor) {
    return -polar.b * polar_scale(polar, load_factor) / (2.0 * polar.a);
}
