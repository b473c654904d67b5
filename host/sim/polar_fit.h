// A glider's polar as glide computers keep it: three measured points (airspeed, sink) at
// a reference mass. Fitted here exactly by the parabola the flight computer flies and
// scaled to a flying mass, for `panel polar` and for the simulated glider alike.
#pragma once

#include <string>

#include "frame/glider_polar.h"

struct PolarPoint {
    double airspeed_kmh;
    double sink_ms;  // negative when sinking, as measured at the reference mass
};

struct ThreePointPolar {
    double reference_mass_kg = 0.0;  // the mass the points were measured at
    double max_ballast_l = 0.0;      // water ballast the glider takes, 1 kg a litre
    PolarPoint points[3] = {};       // by rising airspeed
    double wing_area_m2 = 0.0;       // 0 when not given
};

// Why no polar can be fitted through these numbers, or empty when one can: every number
// finite, reference mass and wing area above 0, ballast 0 or more, the three airspeeds
// above 0 and rising, the three sinks below 0 (sinking is written negative). Whether the flight computer takes the result is polar_refusal's
// question (frame/glider_file.h).
std::string three_point_problem(const ThreePointPolar& measured);

// The polar through the three points, scaled to mass_kg: a, b and c of the parabola at
// the reference mass, which keep their values at every mass, with mass_kg and the wing
// area. At the reference mass it passes through the points; at another mass through
// each point's airspeed and sink times sqrt(mass_kg / reference mass). The caller has
// checked three_point_problem.
GliderPolar fit_polar(const ThreePointPolar& measured, double mass_kg);

// A measured point moved to mass_kg: airspeed and sink times sqrt(mass_kg / reference mass).
PolarPoint point_at_mass(const ThreePointPolar& measured, const PolarPoint& point, double mass_kg);
