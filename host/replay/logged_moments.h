// The moments of a logged flight that a polar is fitted from (host/sim/flown_polar.h),
// from the flight the replay makes of the log (ReplayFlight): one way of making a log
// into a flight. The true airspeed is the log's where its fixes carry it, else the
// replay's |ground velocity - wind|, the wind from the full turns of its climbs.
#pragma once

#include <string>
#include <vector>

#include "host/flightdata/igc/igc_log.h"
#include "host/sim/flown_polar.h"

struct LoggedMoments {
    std::vector<FlightMoment> moments;
    // Where the airspeed came from, for the output: the log's true airspeed, or the
    // replay's estimate with the wind, which limits what the fit says.
    std::string airspeed_source;
    bool airspeed_estimated = false;  // at one moment or more
    bool altitude_from_gnss = false;  // a log without pressure altitude
    std::vector<std::string> warnings;  // fixes the replay dropped
};

// A moment at each usable fix from takeoff to landing: the pressure altitude, the true
// airspeed, the heading (the log's HDT, else the wind triangle's) and the replay's
// circling. No moment for a log without a usable fix.
LoggedMoments logged_moments(const flightdata::IgcLog& log);
