// The line gpsnav keeps up to date on its terminal: the fix, the task, the sentences read
// and whether the flight computer's file is valid.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "host/flightdata/geo_position.h"
#include "host/flightdata/nmea_reader.h"

struct GpsnavStatus {
    std::optional<flightdata::GeoPosition> position;  // of the latest fix taken
    double ground_speed_kmh = 0.0;
    int64_t fix_age_ms = 0;  // since the latest fix taken
    bool file_valid = false;
    std::string next_point;  // the point flown to
    std::size_t reached = 0, points = 0;
    double distance_km = 0.0;  // still to fly
    flightdata::NmeaCounts counts;
    int64_t void_fixes = 0, jumps_refused = 0;
    std::string source_status;  // the source's own word, when it has one
};

// "fix 52.05720N 5.92390E 93 km/h | next Deelen (2/4) 45.6 km to fly | NMEA 1234 read,
// 3 bad, 2 void, 0 jumps | GPSNAV.QVD valid"
std::string status_line(const GpsnavStatus& status);
