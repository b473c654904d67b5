// The moments of a flight a polar is fitted from (flown_polar.h), from what a flight
// leaves: a run's trace, or a flight log. A log's moments are worked out here the simple
// way, from its fixes alone; a log without true airspeed gets its ground speed, with no
// wind, and says so.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "flown_polar.h"
#include "host/flightdata/igc/igc_log.h"

// A run's trace.csv: time, pressure altitude, airspeeds and heading of every frame from
// the release on, circling where the pilot climbs. Throws HostError "FILE:LINE: what is
// wrong" for a trace it cannot read.
std::vector<FlightMoment> run_trace_moments(const std::filesystem::path& trace_csv);

struct LoggedMoments {
    std::vector<FlightMoment> moments;
    // Where the airspeed came from, for the output: the log's true airspeed, or the
    // ground speed with no wind, which limits what the fit says.
    std::string airspeed_source;
    bool airspeed_from_ground_speed = false;
    bool altitude_from_gnss = false;  // a log without pressure altitude
};

// The moments of a log's fixes with a place, from takeoff to landing: the pressure
// altitude, the true airspeed of its TAS extension (or the ground speed between the fixes
// either side), the heading of its HDT extension or the track, and circling where the
// track turns a half circle or more within CIRCLING_WINDOW_S either side.
LoggedMoments log_moments(const flightdata::IgcLog& log);

constexpr double CIRCLING_WINDOW_S = 20.0;
