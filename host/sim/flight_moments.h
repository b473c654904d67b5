// The moments of a run a polar is fitted from (flown_polar.h): its trace, where the
// simulation wrote the airspeeds. A flight log's moments come from the replay's flight
// (host/replay/logged_moments.h).
#pragma once

#include <filesystem>
#include <vector>

#include "flown_polar.h"

// A run's trace.csv: time, pressure altitude, airspeeds and heading of every frame from
// the release on, circling where the pilot climbs. Throws HostError "FILE:LINE: what is
// wrong" for a trace it cannot read.
std::vector<FlightMoment> run_trace_moments(const std::filesystem::path& trace_csv);
