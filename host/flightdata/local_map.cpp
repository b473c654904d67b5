// The azimuthal equidistant map about the origin, by the geodesic problems.
#include "host/flightdata/local_map.h"

#include "host/flightdata/geodesic.h"

#include <cmath>

#include "frame/units.h"

namespace flightdata {

GeoPosition LocalMap::geo_position(MapPosition place) const {
    double distance_m = std::hypot(place.east_m, place.north_m);
    if (distance_m == 0.0) return origin_;
    double bearing_deg = degrees_from_radians(std::atan2(place.east_m, place.north_m));
    return geodesic_direct(origin_, bearing_deg, distance_m).position;
}

MapPosition LocalMap::map_position(GeoPosition place) const {
    GeodesicLine line = geodesic_inverse(origin_, place);
    double bearing_rad = radians_from_degrees(line.initial_bearing_deg);
    return {.east_m = line.distance_m * std::sin(bearing_rad), .north_m = line.distance_m * std::cos(bearing_rad)};
}

}  // namespace flightdata
