// The flat map the simulated flight lives on, laid on the earth: a place east_m and
// north_m of an origin is the place at that distance and bearing from the origin on the
// WGS84 ellipsoid (an azimuthal equidistant map about the origin), so that distance and
// bearing from the origin are true, and the way back gives the same metres.
#pragma once

#include "host/flightdata/geo_position.h"

namespace flightdata {

struct MapPosition {
    double east_m = 0.0;
    double north_m = 0.0;
};

class LocalMap {
public:
    // origin must be a place on the earth (geo_position_problem says nothing).
    explicit LocalMap(GeoPosition origin) : origin_(origin) {}

    GeoPosition origin() const { return origin_; }

    // The place at hypot(east, north) metres from the origin, bearing atan2(east, north).
    GeoPosition geo_position(MapPosition place) const;

    // The way back: the distance and bearing of a place from the origin as east and north.
    MapPosition map_position(GeoPosition place) const;

private:
    GeoPosition origin_;
};

}  // namespace flightdata
