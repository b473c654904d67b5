// A logged flight as a smooth path: the usable fixes laid on a flat map about the first,
// and a cubic Hermite curve through them (Catmull-Rom slopes, so no corner at a fix) in
// east, north and altitude. The place, ground velocity and altitude come from the curve
// at any moment; the vertical speed is the altitude's rate over a few seconds about it,
// so it has no step at a fix and the logged metres' rounding does not make it jitter.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "host/flightdata/igc/igc_log.h"
#include "host/flightdata/local_map.h"
#include "host/sim/ground_vector.h"

// Faster than any glider flies over the ground: a fix reached only so fast from the one
// before it is a recorder's jump, not the glider's.
constexpr double REPLAY_JUMP_SPEED_MS = 150.0;
// The vertical speed: the altitude's change from this long before to this long after.
constexpr double REPLAY_VARIO_HALF_WINDOW_S = 2.5;
// The ground velocity: the place's change from this long before to this long after, so
// that a recorder's metres of noise between fixes a second apart do not swing it.
constexpr double REPLAY_VELOCITY_HALF_WINDOW_S = 1.0;
// The turn rate: the change of bearing between the chords to fixes at least this far
// either side of a fix (fixes a second apart turn their chords by their noise).
constexpr double REPLAY_TURN_CHORD_S = 2.0;

// One fix the path goes through.
struct TrackFix {
    double time_s = 0.0;  // after the log's first fix
    double east_m = 0.0;
    double north_m = 0.0;
    double altitude_m = 0.0;  // the altitude the flight is flown on (pressure, or GNSS)
    size_t fix_index = 0;     // in IgcLog::fixes
};

// The path at one moment.
struct TrackPoint {
    GroundVector position_m;
    GroundVector ground_velocity_ms;
    double altitude_m = 0.0;
    double vertical_speed_ms = 0.0;
};

class ReplayTrack {
public:
    // The usable fixes of the log: those marked valid, one a second (the first of a
    // repeated second), each a believable flight from the last one kept; a fix dropped
    // for a jump is told in warnings ("FILE:LINE"-free: the time and how far). The
    // altitude is the pressure altitude, or the GNSS altitude when the log has no
    // pressure (a fix without either takes the last one's). An empty track when the log
    // has no valid fix.
    ReplayTrack(const flightdata::IgcLog& log, std::vector<std::string>& warnings);

    bool empty() const { return fixes_.empty(); }
    const std::vector<TrackFix>& fixes() const { return fixes_; }
    const flightdata::LocalMap& map() const { return map_; }
    // The UTC second of day (as IgcFix::utc_s) of time 0.
    int32_t start_utc_s() const { return start_utc_s_; }
    double end_s() const { return fixes_.empty() ? 0.0 : fixes_.back().time_s; }

    // The path at time_s, held at its ends before the first fix and after the last.
    TrackPoint at(double time_s) const;
    // The track's turn rate at time_s [degrees a second, clockwise positive]: at each fix
    // from the chords to its neighbours, straight between fixes.
    double turn_rate_deg_s(double time_s) const;
    // The altitude alone, on the curve.
    double altitude_at(double time_s) const;
    // The fixes on either side of time_s (indexes into fixes()) and how far it lies from
    // the first to the second, 0 to 1; the same fix twice at the ends.
    struct Bracket {
        size_t before = 0;
        size_t after = 0;
        double fraction = 0.0;
    };
    Bracket bracket(double time_s) const;
    // The longest time between the fixes on either side of [from_s, to_s].
    double longest_gap_s(double from_s, double to_s) const;

private:
    // i with fixes_[i].time_s <= time_s < fixes_[i+1].time_s, within the fixes; at least two.
    size_t segment(double time_s) const;
    GroundVector place_at(double time_s) const;  // on the curve

    flightdata::LocalMap map_{{}};
    int32_t start_utc_s_ = 0;
    std::vector<TrackFix> fixes_;
    // The curve's slopes at each fix, per second: east, north, altitude.
    std::vector<double> east_slope_, north_slope_, altitude_slope_;
    std::vector<double> turn_rate_deg_s_;  // at each fix
    mutable size_t cursor_ = 0;  // the last segment found: frames ask near it, in time order
};
