// Geodesics against GeographicLib's own GeodSolve, and our own solver against
// GeographicLib over the whole earth.
#include "host/flightdata/builtin_geodesic.h"
#include "host/flightdata/geodesic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "field_tool.h"

namespace flightdata {
namespace {

struct DirectCase {
    const char* name;
    GeoPosition from;
    double bearing_deg;
    double distance_m;
};

// 300 km lines in every quarter of the earth, across the 180° meridian, near and over
// the poles, along the equator and a meridian, and a few long ones.
const std::vector<DirectCase> DIRECT_CASES = {
    {"north-east", {52.0, 5.0}, 30.0, 300e3},
    {"south-east", {-33.9, 18.4}, 200.0, 300e3},
    {"south-west", {-45.0, -70.0}, 135.0, 300e3},
    {"north-west", {40.0, -105.0}, 270.0, 300e3},
    {"across 180 eastwards", {65.0, 179.0}, 90.0, 300e3},
    {"across 180 westwards", {-15.0, -179.5}, 270.0, 300e3},
    {"over the north pole", {89.5, 0.0}, 10.0, 300e3},
    {"over the south pole", {-89.9, 45.0}, 180.0, 300e3},
    {"from the south pole", {-90.0, 0.0}, 30.0, 300e3},
    {"along the equator", {0.0, 0.0}, 90.0, 300e3},
    {"along a meridian", {0.0, 0.0}, 0.0, 300e3},
    {"short", {47.3, 8.5}, 123.4, 1.5},
    {"a quarter of the earth", {10.0, 20.0}, 60.0, 10000e3},
    {"nearly half the earth", {-30.0, 100.0}, 300.0, 19900e3},
};

struct Solver {
    const char* name;
    GeodesicLine (*inverse)(GeoPosition, GeoPosition);
    GeodesicEnd (*direct)(GeoPosition, double, double);
};

const Solver SOLVERS[] = {{"this build's", geodesic_inverse, geodesic_direct},
                          {"builtin", builtin_geodesic_inverse, builtin_geodesic_direct}};

double angle_difference_deg(double a, double b) { return std::fabs(std::remainder(a - b, 360.0)); }

// How far apart two bearings lead at a distance: the way bearings are compared.
double sideways_m(double bearing_a_deg, double bearing_b_deg, double distance_m) {
    return angle_difference_deg(bearing_a_deg, bearing_b_deg) * std::numbers::pi / 180.0 * distance_m;
}

std::vector<std::vector<double>> numbers_per_line(const std::string& text) {
    std::vector<std::vector<double>> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::istringstream numbers(line);
        std::vector<double> values;
        for (double value = 0; numbers >> value;) values.push_back(value);
        lines.push_back(values);
    }
    return lines;
}

TEST(Geodesic, AgreesWithGeodSolveToAMillimetre) {
    std::ostringstream direct_input;
    direct_input << std::fixed;  // GeodSolve reads an "e" as east
    direct_input.precision(13);
    for (const DirectCase& c : DIRECT_CASES)
        direct_input << c.from.latitude_deg << ' ' << c.from.longitude_deg << ' ' << c.bearing_deg << ' ' << c.distance_m
                     << '\n';
    auto ends = numbers_per_line(flightdata_test::run_field_tool(std::string(GEODSOLVE_PROGRAM) + " -p 9",
                                                                 direct_input.str()));
    ASSERT_EQ(ends.size(), DIRECT_CASES.size());
    std::ostringstream inverse_input;
    inverse_input << std::fixed;
    inverse_input.precision(13);
    for (std::size_t i = 0; i < DIRECT_CASES.size(); ++i) {
        ASSERT_EQ(ends[i].size(), 3U) << DIRECT_CASES[i].name;
        inverse_input << DIRECT_CASES[i].from.latitude_deg << ' ' << DIRECT_CASES[i].from.longitude_deg << ' ' << ends[i][0]
                      << ' ' << ends[i][1] << '\n';
    }
    auto lines = numbers_per_line(flightdata_test::run_field_tool(std::string(GEODSOLVE_PROGRAM) + " -i -p 9",
                                                                  inverse_input.str()));
    ASSERT_EQ(lines.size(), DIRECT_CASES.size());

    for (const Solver& solver : SOLVERS) {
        double worst_m = 0.0;
        for (std::size_t i = 0; i < DIRECT_CASES.size(); ++i) {
            const DirectCase& c = DIRECT_CASES[i];
            SCOPED_TRACE(std::string(solver.name) + " solver, " + c.name);
            GeoPosition expected{.latitude_deg = ends[i][0], .longitude_deg = ends[i][1]};
            GeodesicEnd end = solver.direct(c.from, c.bearing_deg, c.distance_m);
            double miss_m = geodesic_inverse(expected, end.position).distance_m;
            EXPECT_LT(miss_m, 1e-3);
            EXPECT_LT(sideways_m(end.final_bearing_deg, ends[i][2], c.distance_m), 1e-6);
            worst_m = std::max(worst_m, miss_m);

            ASSERT_EQ(lines[i].size(), 3U);
            GeodesicLine line = solver.inverse(c.from, expected);
            EXPECT_NEAR(line.distance_m, lines[i][2], 1e-3);
            worst_m = std::max(worst_m, std::fabs(line.distance_m - lines[i][2]));
            EXPECT_LT(sideways_m(line.initial_bearing_deg, lines[i][0], c.distance_m), 1e-6);
            EXPECT_LT(sideways_m(line.final_bearing_deg, lines[i][1], c.distance_m), 1e-6);
        }
        std::printf("%s solver (%s): largest difference from GeodSolve %.3g m\n", solver.name,
                    solver.name == std::string("builtin") ? "ours" : geodesic_solver_name(), worst_m);
    }
}

TEST(Geodesic, ThisLinuxBuildUsesGeographicLib) {
    EXPECT_EQ(std::string(geodesic_solver_name()).rfind("GeographicLib", 0), 0U) << geodesic_solver_name();
}

// Our solver, which the Windows build uses, against GeographicLib over random lines of
// every length, and lines between nearly opposite places.
TEST(Geodesic, BuiltinSolverAgreesWithGeographicLib) {
    std::mt19937_64 random(20261213);
    std::uniform_real_distribution<double> latitude(-90.0, 90.0), longitude(-180.0, 180.0), bearing(0.0, 360.0);
    std::uniform_real_distribution<double> log_distance(0.0, std::log10(2.0e7));
    double worst_direct_m = 0.0, worst_inverse_m = 0.0, worst_short_m = 0.0;
    for (int i = 0; i < 20000; ++i) {
        GeoPosition from{.latitude_deg = latitude(random), .longitude_deg = longitude(random)};
        double distance_m = std::pow(10.0, log_distance(random));
        double azimuth_deg = bearing(random);
        GeodesicEnd ours = builtin_geodesic_direct(from, azimuth_deg, distance_m);
        GeodesicEnd theirs = geodesic_direct(from, azimuth_deg, distance_m);
        double direct_miss_m = geodesic_inverse(ours.position, theirs.position).distance_m;
        worst_direct_m = std::max(worst_direct_m, direct_miss_m);
        ASSERT_LT(direct_miss_m, 1e-6) << from.latitude_deg << ' ' << from.longitude_deg << ' ' << azimuth_deg << ' ' << distance_m;

        // The inverse between random places, and back from where the direct line ended.
        GeoPosition to{.latitude_deg = latitude(random), .longitude_deg = longitude(random)};
        for (GeoPosition end : {to, theirs.position}) {
            GeodesicLine a = builtin_geodesic_inverse(from, end);
            GeodesicLine b = geodesic_inverse(from, end);
            double miss_m = std::fabs(a.distance_m - b.distance_m);
            (b.distance_m < 400e3 ? worst_short_m : worst_inverse_m) =
                std::max(b.distance_m < 400e3 ? worst_short_m : worst_inverse_m, miss_m);
            ASSERT_LT(miss_m, 1e-6) << from.latitude_deg << ' ' << from.longitude_deg << " to " << end.latitude_deg << ' '
                                    << end.longitude_deg;
            // Bearings are only defined well away from the ends' poles and antipodes.
            if (b.distance_m > 1.0 && b.distance_m < 19.9e6 && std::fabs(end.latitude_deg) < 89.0 &&
                std::fabs(from.latitude_deg) < 89.0) {
                EXPECT_LT(sideways_m(a.initial_bearing_deg, b.initial_bearing_deg, b.distance_m), 1e-6);
            }
        }
    }
    std::printf("builtin solver against GeographicLib: direct %.3g m, inverse %.3g m (lines under 400 km %.3g m)\n",
                worst_direct_m, worst_inverse_m, worst_short_m);
}

TEST(Geodesic, BuiltinSolverFindsLinesBetweenNearlyOppositePlaces) {
    const GeoPosition pairs[][2] = {
        {{0.5, 0.0}, {-0.5, 179.5}},  {{0.0, 0.0}, {0.0, 179.9}},  {{0.0, 0.0}, {0.0, 180.0}},
        {{-30.0, 0.0}, {30.0, 179.8}}, {{45.0, 10.0}, {-45.0, -170.0}}, {{89.0, 0.0}, {-89.0, 180.0}},
        {{1e-9, 0.0}, {0.0, 179.99}},
    };
    for (const auto& pair : pairs) {
        GeodesicLine ours = builtin_geodesic_inverse(pair[0], pair[1]);
        GeodesicLine theirs = geodesic_inverse(pair[0], pair[1]);
        EXPECT_NEAR(ours.distance_m, theirs.distance_m, 1e-6)
            << pair[0].latitude_deg << ' ' << pair[0].longitude_deg << " to " << pair[1].latitude_deg << ' '
            << pair[1].longitude_deg;
    }
}

TEST(Geodesic, ALineOfNoLengthGoesNowhere) {
    GeoPosition place{.latitude_deg = -12.5, .longitude_deg = 130.8};
    for (const Solver& solver : SOLVERS) {
        EXPECT_EQ(solver.inverse(place, place).distance_m, 0.0) << solver.name;
        GeodesicEnd end = solver.direct(place, 77.0, 0.0);
        EXPECT_NEAR(end.position.latitude_deg, place.latitude_deg, 1e-12) << solver.name;
        EXPECT_NEAR(end.position.longitude_deg, place.longitude_deg, 1e-12) << solver.name;
    }
}

// Both solvers give no numbers for a latitude beyond a pole, so that Windows and Linux agree.
TEST(Geodesic, ALatitudeBeyondAPoleGivesNoNumbers) {
    GeoPosition off{.latitude_deg = 91.0, .longitude_deg = 0.0}, on{.latitude_deg = 10.0, .longitude_deg = 0.0};
    for (const Solver& solver : SOLVERS) {
        EXPECT_TRUE(std::isnan(solver.inverse(off, on).distance_m)) << solver.name;
        EXPECT_TRUE(std::isnan(solver.direct(off, 10.0, 1000.0).position.latitude_deg)) << solver.name;
    }
}

}  // namespace
}  // namespace flightdata
