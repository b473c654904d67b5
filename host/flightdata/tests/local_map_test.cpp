// The local map against GeodSolve: a place east and north of the origin is at its true
// distance and bearing from the origin on the ellipsoid, and maps back to its metres.
#include "host/flightdata/local_map.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "field_tool.h"
#include "frame/units.h"

namespace flightdata {
namespace {

struct Origin {
    const char* name;
    GeoPosition place;
};

const std::vector<Origin> ORIGINS = {
    {"Netherlands", {52.0, 5.5}},          {"South Africa", {-33.9, 18.4}},   {"Patagonia", {-45.0, -70.0}},
    {"Colorado", {40.0, -105.0}},          {"Chukotka, by 180", {65.0, 179.0}}, {"Fiji, by 180", {-17.0, -179.8}},
    {"near the north pole", {88.0, 20.0}}, {"near the south pole", {-87.5, -60.0}}, {"equator", {0.0, 0.0}},
};

std::vector<MapPosition> places_300_km() {
    std::vector<MapPosition> places;
    for (int k = 0; k < 8; ++k) {
        double bearing = radians_from_degrees(45.0 * k + 10.0);
        places.push_back({.east_m = 300e3 * std::sin(bearing), .north_m = 300e3 * std::cos(bearing)});
    }
    places.push_back({.east_m = 1234.5, .north_m = -987.6});
    places.push_back({.east_m = 0.25, .north_m = 0.0});
    return places;
}

TEST(LocalMap, DistanceAndBearingFromTheOriginAreTrueToAMillimetre) {
    std::vector<MapPosition> places = places_300_km();
    std::ostringstream input;
    input << std::fixed;  // GeodSolve reads an "e" as east
    input.precision(13);
    for (const Origin& origin : ORIGINS) {
        LocalMap map(origin.place);
        for (MapPosition place : places) {
            GeoPosition geo = map.geo_position(place);
            input << origin.place.latitude_deg << ' ' << origin.place.longitude_deg << ' ' << geo.latitude_deg << ' '
                  << geo.longitude_deg << '\n';
        }
    }
    std::istringstream output(flightdata_test::run_field_tool(std::string(GEODSOLVE_PROGRAM) + " -i -p 9", input.str()));
    double worst_m = 0.0;
    for (const Origin& origin : ORIGINS) {
        LocalMap map(origin.place);
        for (MapPosition place : places) {
            SCOPED_TRACE(std::string(origin.name) + " " + std::to_string(place.east_m) + " E " +
                         std::to_string(place.north_m) + " N");
            double azi1 = 0, azi2 = 0, s12 = 0;
            ASSERT_TRUE(output >> azi1 >> azi2 >> s12);
            double distance_m = std::hypot(place.east_m, place.north_m);
            EXPECT_NEAR(s12, distance_m, 1e-3);
            // The bearing, as the sideways miss it makes at that distance.
            double bearing_deg = degrees_from_radians(std::atan2(place.east_m, place.north_m));
            double sideways_m = radians_from_degrees(std::remainder(azi1 - bearing_deg, 360.0)) * distance_m;
            EXPECT_LT(std::fabs(sideways_m), 1e-3);
            worst_m = std::max({worst_m, std::fabs(s12 - distance_m), std::fabs(sideways_m)});

            MapPosition back = map.map_position(map.geo_position(place));
            EXPECT_NEAR(back.east_m, place.east_m, 1e-3);
            EXPECT_NEAR(back.north_m, place.north_m, 1e-3);
        }
    }
    std::printf("local map against GeodSolve: largest miss %.3g m\n", worst_m);
}

TEST(LocalMap, TheOriginIsTheOrigin) {
    LocalMap map({.latitude_deg = -41.3, .longitude_deg = 174.8});
    GeoPosition origin = map.geo_position({});
    EXPECT_EQ(origin.latitude_deg, -41.3);
    EXPECT_EQ(origin.longitude_deg, 174.8);
    MapPosition zero = map.map_position(origin);
    EXPECT_EQ(zero.east_m, 0.0);
    EXPECT_EQ(zero.north_m, 0.0);
}

}  // namespace
}  // namespace flightdata
