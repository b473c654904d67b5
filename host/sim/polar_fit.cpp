// The parabola through three points, in the flight computer's form.
#include "polar_fit.h"

#include <cmath>
#include <cstdio>

std::string three_point_problem(const ThreePointPolar& measured) {
    if (!std::isfinite(measured.reference_mass_kg) || !(measured.reference_mass_kg > 0.0))
        return "the reference mass must be above 0 kg";
    if (!std::isfinite(measured.max_ballast_l) || measured.max_ballast_l < 0.0)
        return "the water ballast must be 0 litres or more";
    if (measured.wing_area_m2 == 0.0) return "the polar gives no wing area (the ninth number of a polar line)";
    if (!std::isfinite(measured.wing_area_m2) || !(measured.wing_area_m2 > 0.0))
        return "the wing area must be above 0 m^2";
    double previous_kmh = 0.0;
    for (const PolarPoint& point : measured.points) {
        if (!std::isfinite(point.airspeed_kmh) || !std::isfinite(point.sink_ms))
            return "every airspeed and sink must be a number";
        if (!(point.airspeed_kmh > previous_kmh)) return "the three airspeeds must be above 0 and rising";
        if (!(point.sink_ms < 0.0)) {
            char sink[32];
            std::snprintf(sink, sizeof sink, "%g", point.sink_ms);
            return std::string("sinks are written negative (-0.7 for 0.7 m/s down), not ") + sink;
        }
        previous_kmh = point.airspeed_kmh;
    }
    return {};
}

GliderPolar fit_polar(const ThreePointPolar& measured, double mass_kg) {
    // sink = A v^2 + B v + C through the points, by divided differences.
    const auto& [p1, p2, p3] = measured.points;
    const double slope_12 = (p2.sink_ms - p1.sink_ms) / (p2.airspeed_kmh - p1.airspeed_kmh);
    const double slope_23 = (p3.sink_ms - p2.sink_ms) / (p3.airspeed_kmh - p2.airspeed_kmh);
    const double A = (slope_23 - slope_12) / (p3.airspeed_kmh - p1.airspeed_kmh);
    const double B = slope_12 - A * (p1.airspeed_kmh + p2.airspeed_kmh);
    const double C = p1.sink_ms - A * p1.airspeed_kmh * p1.airspeed_kmh - B * p1.airspeed_kmh;
    // In the computer's form a v^2 / q + b v + c q at the reference mass's q.
    const GliderPolar reference{0.0, 0.0, 0.0, measured.reference_mass_kg, measured.wing_area_m2};
    const double q = polar_scale(reference);
    return {A * q, B, C / q, mass_kg, measured.wing_area_m2};
}

PolarPoint point_at_mass(const ThreePointPolar& measured, const PolarPoint& point, double mass_kg) {
    const double factor = std::sqrt(mass_kg / measured.reference_mass_kg);
    return {point.airspeed_kmh * factor, point.sink_ms * factor};
}
