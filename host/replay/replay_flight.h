// A logged flight made into the aircraft the panel flies, as a glide computer works it
// out from a recorder's fixes: the smooth path (ReplayTrack), circling from the turn
// rate, the wind from every full turn (and from straight flight where the log carries
// true airspeed and heading), and from those the true and indicated airspeed, heading,
// bank and pitch. The whole log is gone through once, second by second and never
// looking ahead, when the flight is made; a moment's sample is then only looked up.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "circle_wind.h"
#include "circling_detector.h"
#include "frame/glider_polar.h"
#include "host/flightdata/igc/igc_log.h"
#include "host/sim/flight_sample.h"
#include "host/sim/standard_atmosphere.h"
#include "replay_track.h"

struct ReplaySettings {
    double qnh_hpa = STANDARD_PRESSURE_HPA;  // what the altimeters are set to
    GliderPolar polar;                       // for the air's own rising speed
};

// A full turn takes the fixes no further apart than this to give a wind.
constexpr double WIND_TURN_MAX_FIX_GAP_S = 4.0;
// A turn's wind below this quality is not taken.
constexpr double WIND_LEAST_QUALITY = 0.2;
// Without the log's true airspeed, the airspeed is |ground velocity - wind| averaged over
// this long about the moment while the glider circles, a turn or more: round a circle it
// is then the circle's own airspeed, not the ground speed's swing with a wind the
// estimate has not caught.
constexpr double AIRSPEED_WINDOW_S = 30.0;
// In straight flight over this long, and from one to the other over this long.
constexpr double STRAIGHT_AIRSPEED_WINDOW_S = 4.0;
constexpr double AIRSPEED_BLEND_S = 10.0;
// A climb's wind at this quality or more is a good one.
constexpr double WIND_GOOD_QUALITY = 0.6;
// Straight flight with the log's true airspeed and heading gives a wind every this many seconds.
constexpr double STRAIGHT_WIND_S = 10.0;
// The quality given a wind from the log's true airspeed and heading.
constexpr double STRAIGHT_WIND_QUALITY = 0.8;

// A circling that gained height, in flight seconds (the track's time).
struct ReplayClimb {
    double start_s = 0.0;
    double end_s = 0.0;
    double gain_m = 0.0;
    double average_ms = 0.0;            // gain over time
    std::optional<WindEstimate> wind;   // from its full turns, weighed by their qualities
    int full_turns = 0;
};

// What the flight knows at a moment besides the sample: for the trace and the summary.
struct ReplayDerived {
    bool circling = false;
    double turn_rate_deg_s = 0.0;  // right (clockwise) positive
    std::optional<WindEstimate> wind;
};

// The log's own values about a moment, as recorded: the fix before it, else what the
// recorder logged less often (its K records), the latest at or before the moment; NaN
// where the log has none.
struct LoggedValues {
    double pressure_altitude_m = 0.0;
    double gnss_altitude_m = 0.0;
    double true_airspeed_kmh = 0.0;
    double heading_deg = 0.0;
    double vario_ms = 0.0;       // total energy where the recorder gives it, else uncompensated
    double wind_from_deg = 0.0;  // the recorder's own wind
    double wind_kmh = 0.0;
};

class ReplayFlight {
public:
    // Throws nothing: a log without a usable fix makes an empty flight (empty()).
    ReplayFlight(const flightdata::IgcLog& log, const ReplaySettings& settings, std::vector<std::string>& warnings);

    bool empty() const { return track_.empty(); }
    const ReplayTrack& track() const { return track_; }
    // The flight's seconds on the track's time: takeoff and landing (the first and last
    // fix moving faster than a glider is pushed), or the ends of the log.
    double takeoff_s() const { return takeoff_s_; }
    double landing_s() const { return landing_s_; }
    // The start of the glide home: the end of the last climb, when the glider then glides
    // to its landing; none when it never climbed.
    std::optional<double> final_glide_s() const { return final_glide_s_; }
    const std::vector<ReplayClimb>& climbs() const { return climbs_; }
    const std::vector<WindEstimate>& turn_winds() const { return turn_winds_; }
    bool has_true_airspeed() const { return has_true_airspeed_; }
    bool on_gnss_altitude() const { return on_gnss_altitude_; }
    // The landing place, the goal the navigation program is given, and its elevation.
    GroundVector landing_m() const { return landing_m_; }
    double landing_elevation_m() const { return landing_elevation_m_; }

    // The aircraft at time_s of the track.
    FlightSample sample(double time_s) const;
    ReplayDerived derived(double time_s) const;
    LoggedValues logged(double time_s) const;
    // The UTC second of day (IgcFix::utc_s) of a moment of the track.
    double utc_s(double time_s) const { return double(track_.start_utc_s()) + time_s; }
    // The track's time of a UTC second of day.
    double time_of_utc_s(double utc_s) const { return utc_s - double(track_.start_utc_s()); }
    // The altitude above sea level of an altitude of the track (pressure, or GNSS).
    double altitude_of(double track_altitude_m) const;

private:
    void go_through();
    bool circling_at(double time_s) const;  // within a circling, from its turn's start
    double pressure_altitude_of(double curve_altitude_m) const;
    const flightdata::IgcFix& log_fix(size_t track_fix) const { return log_.fixes[track_.fixes()[track_fix].fix_index]; }
    // The latest K record at or before a moment; none before the first.
    const flightdata::IgcReadings* recorder_data_at(double time_s) const;

    const flightdata::IgcLog& log_;
    ReplaySettings settings_;
    ReplayTrack track_;
    bool on_gnss_altitude_ = false;
    bool has_true_airspeed_ = false;
    bool has_heading_ = false;
    double takeoff_s_ = 0.0;
    double landing_s_ = 0.0;
    std::optional<double> final_glide_s_;
    GroundVector landing_m_;
    double landing_elevation_m_ = 0.0;
    std::vector<ReplayClimb> climbs_;
    std::vector<ReplayClimb> circlings_;  // every circling, in time order, from the turn's start
    std::vector<WindEstimate> turn_winds_;
    std::vector<flightdata::IgcRecorderData> recorder_data_;  // the log's K records, in time order
    std::vector<ReplayDerived> seconds_;  // at each whole second of the track
    std::vector<double> airspeed_ms_;     // at each whole second: the windowed airspeed
};
