// A thermal as a pilot describes it: the best climb a glider gets in it and the height
// where its climb ends. The glider is the flight computer's built-in polar (a standard-
// class glider, least sink 0.66 m/s) circling as the simulated pilot circles: at 45
// degrees of bank, a little above its least-sink speed, centred on the core.
#pragma once

#include <optional>

#include "thermal.h"

struct ThermalClimb {
    double best_climb_ms = 0.0;  // at the height where the thermal is strongest for the glider
    double top_m = 0.0;          // above ground: above it the glider climbs no more
};

// What the reference glider gets in a thermal of that strength and mixing height.
ThermalClimb thermal_climb(double convective_velocity_ms, double mixing_height_m);

// The thermal at a place that gives the reference glider that best climb and top [m above
// ground]; none when no thermal of the model does (a climb too strong for its top, or a
// top too low for the model's smallest thermal).
std::optional<Thermal> thermal_for_climb(GroundVector centre_m, double best_climb_ms, double top_m);
