// The wind from a full turn: flying a steady airspeed round a circle, the glider's
// ground velocities lie on a circle whose centre is the wind's velocity and whose radius
// is the true airspeed. The circle is fitted by least squares; how round the points lie
// on it says how far to trust the centre.
#pragma once

#include <optional>
#include <span>

#include "host/sim/ground_vector.h"

struct CircleFit {
    GroundVector centre;
    double radius = 0.0;
    double rms_residual = 0.0;  // of the points' distances from the circle
};

// The circle through the points (at least three, not in a line), or none.
std::optional<CircleFit> fit_circle(std::span<const GroundVector> points);

// A wind worked out at one moment.
struct WindEstimate {
    double time_s = 0.0;
    GroundVector velocity_ms;  // the air's velocity over the ground: where it blows toward
    double quality = 0.0;      // 0 (worthless) to 1 (a perfectly round circle)
};

// The quality of a fitted circle of ground velocities: 1 when the points lie on it, 0
// when they stray from it by a tenth of its radius or more (the airspeed wandering by
// that much round the turn).
double circle_quality(const CircleFit& fit);

// Where a wind blows from, degrees clockwise from north, and its speed in km/h.
double wind_from_deg(GroundVector velocity_ms);
double wind_kmh(GroundVector velocity_ms);
