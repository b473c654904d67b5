// One fix as NMEA 0183 sentences carry it: what the writer writes once a second and what
// the reader gives back. Fields a sentence may leave out are optional; units are ours
// (the sentences' knots and feet are converted at the boundary).
#pragma once

#include <cstdint>
#include <optional>

#include "host/flightdata/geo_position.h"
#include "host/flightdata/utc_date.h"

namespace flightdata {

// The GGA sentence's fix quality.
constexpr int NMEA_QUALITY_INVALID = 0;
constexpr int NMEA_QUALITY_GPS = 1;
constexpr int NMEA_QUALITY_DGPS = 2;
constexpr int NMEA_QUALITY_ESTIMATED = 6;
constexpr int NMEA_QUALITY_SIMULATED = 8;

struct NmeaFix {
    std::optional<UtcDate> date;  // from RMC
    int32_t utc_time_ms = 0;      // since midnight UTC, [0, 86400000)
    bool valid = false;           // RMC status A (mode not N), GGA quality above 0
    std::optional<GeoPosition> position;
    std::optional<double> ground_speed_kmh;    // RMC
    std::optional<double> track_deg;           // RMC, true, [0, 360)
    std::optional<double> gnss_altitude_m;     // GGA, above mean sea level
    std::optional<double> geoid_separation_m;  // GGA: the ellipsoid's height of mean sea level
    int fix_quality = NMEA_QUALITY_INVALID;    // GGA; the writer writes a valid fix of quality 0 as a GPS fix
    std::optional<int> satellites;             // GGA
    std::optional<double> hdop;                // GGA
    // Air data, from sentences without a time of their own: the latest read.
    std::optional<double> pressure_altitude_m;     // PGRMZ: the standard atmosphere's altitude of the static pressure
    std::optional<double> indicated_airspeed_kmh;  // POV Q
    std::optional<double> true_airspeed_kmh;       // POV S
    std::optional<double> vario_mps;               // POV E: total energy
};

}  // namespace flightdata
