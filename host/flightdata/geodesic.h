// Geodesics on the WGS84 ellipsoid: the shortest line between two places (the inverse
// problem) and the place a given distance along a bearing (the direct problem). Linux
// builds solve them with GeographicLib; builds without it (Windows) with our own solver
// (builtin_geodesic.h), which agrees with GeographicLib far below a millimetre.
#pragma once

#include "host/flightdata/geo_position.h"

namespace flightdata {

struct GeodesicLine {
    double distance_m = 0.0;
    double initial_bearing_deg = 0.0;  // at the start, clockwise from true north, [0, 360)
    double final_bearing_deg = 0.0;    // at the end, the direction of travel there, [0, 360)
};

struct GeodesicEnd {
    GeoPosition position;
    double final_bearing_deg = 0.0;  // the direction of travel at the end, [0, 360)
};

// The shortest line from one place to another. Both must be places on the earth
// (geo_position_problem says nothing); the bearings of a line of length 0 are those of a
// line going north.
GeodesicLine geodesic_inverse(GeoPosition from, GeoPosition to);

// The place distance_m (may be negative: backwards) from `from` along the geodesic that
// leaves it at bearing_deg. The longitude comes back within [-180, 180].
GeodesicEnd geodesic_direct(GeoPosition from, double bearing_deg, double distance_m);

// Which solver this build uses: "GeographicLib 2.1.2" or "builtin".
const char* geodesic_solver_name();

}  // namespace flightdata
