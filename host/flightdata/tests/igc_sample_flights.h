// Flights our writer's tests log, each with what was given for every fix: the same for
// our reader's round trip and for the field's reader (tests/igc).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/flightdata/igc/igc_log.h"

namespace flightdata {

struct IgcSampleFlight {
    std::string name;  // the log's file name without ".igc"
    IgcHeader header;
    std::optional<IgcTask> task;
    std::vector<std::string> comments;
    std::vector<IgcFix> fixes;
};

// A cross-country flight (north and east, accented names, a task, minutes that round to
// the next degree), one across midnight UTC and the year's end, one in the south and west
// across the 180° meridian, one low over the sea on a high-pressure day.
std::vector<IgcSampleFlight> igc_sample_flights();

}  // namespace flightdata
