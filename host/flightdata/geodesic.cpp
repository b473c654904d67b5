// Geodesics by GeographicLib where the build has it, by our own solver elsewhere.
#include "host/flightdata/geodesic.h"

#include "host/flightdata/builtin_geodesic.h"

#include <cmath>

#if GAUGE_HAVE_GEOGRAPHICLIB
#include <GeographicLib/Constants.hpp>
#include <GeographicLib/Geodesic.hpp>
#endif

namespace flightdata {

#if GAUGE_HAVE_GEOGRAPHICLIB

GeodesicLine geodesic_inverse(GeoPosition from, GeoPosition to) {
    GeodesicLine line;
    double azi1 = 0.0, azi2 = 0.0;
    GeographicLib::Geodesic::WGS84().Inverse(from.latitude_deg, from.longitude_deg, to.latitude_deg, to.longitude_deg,
                                             line.distance_m, azi1, azi2);
    line.initial_bearing_deg = normalized_bearing_deg(azi1);
    line.final_bearing_deg = normalized_bearing_deg(azi2);
    return line;
}

GeodesicEnd geodesic_direct(GeoPosition from, double bearing_deg, double distance_m) {
    GeodesicEnd end;
    double azi2 = 0.0;
    GeographicLib::Geodesic::WGS84().Direct(from.latitude_deg, from.longitude_deg, bearing_deg, distance_m,
                                            end.position.latitude_deg, end.position.longitude_deg, azi2);
    end.final_bearing_deg = normalized_bearing_deg(azi2);
    return end;
}

const char* geodesic_solver_name() {
    return "GeographicLib " GEOGRAPHICLIB_VERSION_STRING;
}

#else

GeodesicLine geodesic_inverse(GeoPosition from, GeoPosition to) { return builtin_geodesic_inverse(from, to); }

GeodesicEnd geodesic_direct(GeoPosition from, double bearing_deg, double distance_m) {
    return builtin_geodesic_direct(from, bearing_deg, distance_m);
}

const char* geodesic_solver_name() { return "builtin"; }

#endif

}  // namespace flightdata
