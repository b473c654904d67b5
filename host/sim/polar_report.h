// What a pilot checks of a glider's polar before flying it on the flight computer: the
// glider file made from its three points at a mass, whether the computer takes it, least
// sink, best glide, the speed to fly at MacCready 0 to 5, and how much the file's
// rounding moves the sink at the measured points.
#pragma once

#include <array>
#include <string>

#include "host/sim/polar_fit.h"

struct PolarReport {
    std::string glider;  // a library name or the polar file's name
    ThreePointPolar measured;
    double mass_kg = 0.0;
    std::string file_text;  // GLIDER.QVD as written
    GliderPolar polar;      // what the computer reads from it
    std::string refusal;    // why the computer would not take it; empty when it does
    double least_sink_ms = 0.0, least_sink_kmh = 0.0;
    double best_glide_ratio = 0.0, best_glide_kmh = 0.0;
    std::array<double, 6> speed_to_fly_kmh{};  // at MacCready 0, 1, ... 5 m/s
    double rounding_error_ms = 0.0;  // the largest sink the file's rounding adds or takes at the three points
    bool least_sink_below_first_point = false;  // the parabola's least sink lies where nothing was measured
};

// The report for the measured polar at mass_kg; the caller has checked three_point_problem.
PolarReport polar_report(const std::string& glider, const ThreePointPolar& measured, double mass_kg);

// The report as the lines `panel polar` prints.
std::string polar_report_text(const PolarReport& report);

// The warning for a least sink below the first measured point, or empty.
std::string least_sink_warning(const PolarReport& report);
