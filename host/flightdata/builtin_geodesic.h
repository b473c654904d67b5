// Our own solver of geodesics on the WGS84 ellipsoid, for builds that cannot have
// GeographicLib (Windows); compiled everywhere, so that the tests hold it against
// GeographicLib. geodesic.h says which one a build uses.
#pragma once

#include "host/flightdata/geodesic.h"

namespace flightdata {

GeodesicLine builtin_geodesic_inverse(GeoPosition from, GeoPosition to);
GeodesicEnd builtin_geodesic_direct(GeoPosition from, double bearing_deg, double distance_m);

}  // namespace flightdata
