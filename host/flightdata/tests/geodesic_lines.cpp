// A small program of the Windows build for the tests: solves the geodesic problems read
// from standard input with this build's solver and prints the answers to the last bit,
// so that a test under Wine holds the Windows numbers against the Linux ones.
//   d LAT LON BEARING DISTANCE   ->  LAT LON FINAL_BEARING
//   i LAT1 LON1 LAT2 LON2        ->  DISTANCE INITIAL_BEARING FINAL_BEARING
#include <cstdio>

#include "host/flightdata/geodesic.h"

int main() {
    char kind = 0;
    double a = 0, b = 0, c = 0, d = 0;
    while (std::scanf(" %c %lf %lf %lf %lf", &kind, &a, &b, &c, &d) == 5) {
        if (kind == 'd') {
            flightdata::GeodesicEnd end = flightdata::geodesic_direct({.latitude_deg = a, .longitude_deg = b}, c, d);
            std::printf("%.17g %.17g %.17g\n", end.position.latitude_deg, end.position.longitude_deg, end.final_bearing_deg);
        } else {
            flightdata::GeodesicLine line = flightdata::geodesic_inverse({.latitude_deg = a, .longitude_deg = b},
                                                                         {.latitude_deg = c, .longitude_deg = d});
            std::printf("%.17g %.17g %.17g\n", line.distance_m, line.initial_bearing_deg, line.final_bearing_deg);
        }
    }
    return 0;
}
