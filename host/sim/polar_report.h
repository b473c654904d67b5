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
    // How much less the parabola's least sink is than the sink at the first measured
    // point, and how much slower, where it lies below that point (0 and 0 elsewhere).
    double least_sink_gain_ms = 0.0, least_sink_slower_kmh = 0.0;
};

// A least sink below the first measured point is worth a word from this gain on: the
// least sink as a pilot reads it, to a hundredth of a m/s, changes.
constexpr double LEAST_SINK_GAIN_WORTH_A_WARNING_MS = 0.01;

// The report for the measured polar at mass_kg; the caller has checked three_point_problem.
PolarReport polar_report(const std::string& glider, const ThreePointPolar& measured, double mass_kg);

// The report as the lines `panel polar` prints.
std::string polar_report_text(const PolarReport& report);

// The warning for a least sink below the first measured point that changes the least
// sink by LEAST_SINK_GAIN_WORTH_A_WARNING_MS or more, saying by how much; or empty.
std::string least_sink_warning(const PolarReport& report);

// A flying mass outside what the glider's figures cover (its reference mass, the lightest
// it was measured at, up to that with its most water ballast) put plainly: the library
// holds no empty or maximum mass, so the polar there is scaled beyond what was measured.
// Empty within that range.
std::string flying_mass_warning(const std::string& glider, const ThreePointPolar& measured, double mass_kg);
