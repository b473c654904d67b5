// The MacCready speed to fly over the parabolic polar.
#include "glider_polar.h"

#include <algorithm>
#include <cmath>

double speed_to_fly_kmh(const GliderPolar& polar, double maccready_ms, double netto_ms) {
    // Tangent from (0, maccready - netto): a v^2 / q = c q - (maccready - netto).
    const double q = polar_scale(polar, 1.0);
    const double squared = (polar.c * q - (maccready_ms - netto_ms)) * q / polar.a;
    const double least_sink = min_sink_speed_kmh(polar);
    return squared > least_sink * least_sink ? std::sqrt(squared) : least_sink;
}
