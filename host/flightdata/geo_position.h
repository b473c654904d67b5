// A place on the earth: latitude and longitude on the WGS84 ellipsoid, in degrees,
// north and east positive. Written with the field names spelled out, so that latitude
// and longitude cannot be swapped: GeoPosition{.latitude_deg = 52.1, .longitude_deg = 5.3}.
#pragma once

#include <optional>
#include <string>

namespace flightdata {

struct GeoPosition {
    double latitude_deg = 0.0;   // -90 (south pole) .. 90 (north pole)
    double longitude_deg = 0.0;  // -180 .. 180, east positive
};

// What is wrong with a position as the user wrote it ("latitude 91 is not within -90..90"),
// or nothing for a place on the earth. Longitudes are taken within -180..180 inclusive.
std::optional<std::string> geo_position_problem(GeoPosition position);

// The longitude brought within [-180, 180), the same meridian.
double normalized_longitude_deg(double longitude_deg);

// A bearing (clockwise from true north) brought within [0, 360).
double normalized_bearing_deg(double bearing_deg);

}  // namespace flightdata
