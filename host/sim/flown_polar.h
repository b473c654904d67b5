// The polar a glider really flies, fitted from a flight's straight glides: each moment's
// energy height (altitude and v^2 / 2g) falls at the glider's sink; the glides at a
// steady speed, cut into short pieces, give sinks brought to sea level by indicated
// airspeed, binned by that airspeed, and a weighted least-squares parabola through the
// bins' medians. Pure: the moments come from a run's trace or a flight log
// (flight_moments.h).
#pragma once

#include <string>
#include <vector>

#include "polar_report.h"

// One moment of a flight as its source gives it.
struct FlightMoment {
    double time_s = 0.0;
    double pressure_altitude_m = 0.0;  // the standard atmosphere's altitude of the static pressure
    double true_airspeed_ms = 0.0;
    double indicated_airspeed_kmh = -1.0;  // below 0: not given, worked out from the true airspeed
    double heading_deg = 0.0;             // or the track, where the source has no heading
    bool circling = false;
};

// What selects a straight glide, and how it is cut.
constexpr double GLIDE_TURN_RATE_MAX_DEG_S = 3.0;
constexpr double GLIDE_SPEED_SPREAD_MAX_KMH = 5.0;  // fastest less slowest airspeed of one glide
constexpr double GLIDE_SHORTEST_S = 20.0;
constexpr double FLIGHT_EDGE_S = 60.0;  // the first and last minute of the flight are left out
constexpr double GLIDE_GAP_MAX_S = 10.0;  // moments further apart end a glide
constexpr double GLIDE_PIECE_S = 5.0;   // the span of one sample of sink
constexpr double SPEED_BIN_KMH = 5.0;
constexpr int BIN_FEWEST_SAMPLES = 3;
constexpr int FIT_FEWEST_BINS = 4;
constexpr double FIT_NARROWEST_SPAN_KMH = 30.0;
// A bin's spread counts at least this much in its weight: still air would otherwise
// give one bin all of it.
constexpr double BIN_SPREAD_FLOOR_MS = 0.02;

// A stretch of the flight that counts as a straight glide: moments first..last.
struct StraightGlide {
    size_t first = 0, last = 0;
    double start_s = 0.0, end_s = 0.0;
};

// One sample of sink: a piece of a glide.
struct GlideSample {
    double time_s = 0.0;        // the piece's middle
    double airspeed_kmh = 0.0;  // indicated, the piece's mean
    double sink_ms = 0.0;       // at sea level, negative when sinking
};

struct SpeedBin {
    double airspeed_kmh = 0.0;  // the median of its samples
    double sink_ms = 0.0;       // the median
    double spread_ms = 0.0;     // 1.4826 x the median absolute deviation: the standard deviation for a normal spread
    int samples = 0;
};

struct FlownPolar {
    std::vector<StraightGlide> glides;
    std::vector<GlideSample> samples;
    std::vector<SpeedBin> bins;  // by rising airspeed, only those with BIN_FEWEST_SAMPLES or more
    // Why no polar is given; empty when fitted.
    std::string refusal;
    // sink = A v^2 + B v + C at the mass flown, v indicated [km/h], sink [m/s]
    double A = 0.0, B = 0.0, C = 0.0;
    double standard_error_ms = 0.0;  // of the bins about the fit
    ThreePointPolar points;  // three points of the fit at the mass flown, its reference mass
    PolarReport report;      // the glider file and the figures, when fitted and taken
};

// The straight glides among the moments (in time order).
std::vector<StraightGlide> straight_glides(const std::vector<FlightMoment>& moments);

// The glides cut into pieces of GLIDE_PIECE_S, each one sample.
std::vector<GlideSample> glide_samples(const std::vector<FlightMoment>& moments,
                                       const std::vector<StraightGlide>& glides);

// The samples in SPEED_BIN_KMH bins centred on whole multiples of it.
std::vector<SpeedBin> speed_bins(const std::vector<GlideSample>& samples);

// The whole fit at the mass flown, with a wing area for the glider file; named for its
// report ("flight.igc"). A refusal says why in words.
FlownPolar fit_flown_polar(const std::vector<FlightMoment>& moments, const std::string& name, double mass_kg,
                           double wing_area_m2);

// The fit's sink at an indicated airspeed.
double flown_sink_ms(const FlownPolar& fit, double airspeed_kmh);

// The fit in lines to print: glides, bins, the standard error, the polar line and the report.
std::string flown_polar_text(const FlownPolar& fit);

// The polar file line of the three points: "mass, ballast, v1, w1, v2, w2, v3, w3, wing area".
std::string polar_line_text(const ThreePointPolar& points);
