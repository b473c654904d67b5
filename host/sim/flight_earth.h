// Where, when and by whom the simulated flight is flown: the place of the map's origin on
// the earth, the UTC date at simulated time 0, and the pilot and glider the flight's log
// names. The scenario's clock (the aircraft's time of day) is taken as UTC.
#pragma once

#include <cstdint>
#include <string>

#include "host/flightdata/local_map.h"
#include "host/flightdata/utc_date.h"

// Terlet, the gliding field above Arnhem in the Netherlands: where a scenario that names
// no origin flies.
constexpr flightdata::GeoPosition DEFAULT_ORIGIN{.latitude_deg = 52.0572, .longitude_deg = 5.9239};
constexpr flightdata::UtcDate DEFAULT_START_DATE{2026, 6, 21};
inline const char* const DEFAULT_PILOT_NAME = "Simulated Pilot";
inline const char* const DEFAULT_GLIDER_ID = "PH-SIM";

struct FlightEarth {
    flightdata::LocalMap map{DEFAULT_ORIGIN};
    flightdata::UtcDate start_date = DEFAULT_START_DATE;
    std::string pilot_name = DEFAULT_PILOT_NAME;
    std::string glider_id = DEFAULT_GLIDER_ID;  // the registration, as the log names the glider
};

// A moment in UTC: the day and the time since its midnight.
struct UtcTime {
    flightdata::UtcDate date;
    int64_t time_of_day_ms = 0;  // [0, 86400000)
    int days_after_start = 0;    // how many midnights the flight has crossed
};

// The UTC moment now_ms of simulated time after a start at time_of_day_at_start_s [s] of
// start_date.
UtcTime utc_time(flightdata::UtcDate start_date, int64_t time_of_day_at_start_s, int64_t now_ms);

// "2026-06-21T12:00:00.000Z".
std::string utc_text(const UtcTime& time);
