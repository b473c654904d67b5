// The Windows build's geodesic solver (our own, built by MinGW) run under Wine gives the
// numbers our solver and GeographicLib give here: the Windows trace and the navigation
// program's distances are those of Linux. Runs when ctest names the Windows program in
// WINDOWS_GEODESIC_LINES (a build with GAUGE_WINDOWS_MODULES), and skips itself otherwise.
#include "host/flightdata/builtin_geodesic.h"
#include "host/flightdata/geodesic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "field_tool.h"

namespace flightdata {
namespace {

TEST(WindowsGeodesic, WindowsProgramUnderWineGivesTheLinuxNumbers) {
    const char* program = std::getenv("WINDOWS_GEODESIC_LINES");
    if (program == nullptr) GTEST_SKIP() << "run by ctest as flightdata_windows_geodesy_matches_linux";
    ASSERT_TRUE(std::filesystem::exists(program)) << program << " (build the Windows cross build first)";

    struct Line {
        bool direct;
        double a, b, c, d;
    };
    std::vector<Line> lines;
    std::mt19937_64 random(34);
    std::uniform_real_distribution<double> latitude(-90.0, 90.0), longitude(-180.0, 180.0), bearing(0.0, 360.0);
    std::uniform_real_distribution<double> log_distance(0.0, std::log10(2.0e7));
    for (int i = 0; i < 2000; ++i) {
        if (i % 2 == 0)
            lines.push_back({true, latitude(random), longitude(random), bearing(random), std::pow(10.0, log_distance(random))});
        else
            lines.push_back({false, latitude(random), longitude(random), latitude(random), longitude(random)});
    }
    std::ostringstream input;
    input.precision(17);
    for (const Line& l : lines) input << (l.direct ? 'd' : 'i') << ' ' << l.a << ' ' << l.b << ' ' << l.c << ' ' << l.d << '\n';
    std::string command = std::string("bash -c '. ") + WINE_PREFIX_SCRIPT + " " + LINUX_BUILD_DIR + " >/dev/null && wine " +
                          program + "'";
    std::istringstream output(flightdata_test::run_field_tool(command, input.str()));

    double worst_builtin_m = 0.0, worst_library_m = 0.0;
    for (const Line& l : lines) {
        double x = 0, y = 0, z = 0;
        ASSERT_TRUE(output >> x >> y >> z);
        if (l.direct) {
            GeoPosition windows{.latitude_deg = x, .longitude_deg = y};
            GeoPosition ours = builtin_geodesic_direct({.latitude_deg = l.a, .longitude_deg = l.b}, l.c, l.d).position;
            GeoPosition library = geodesic_direct({.latitude_deg = l.a, .longitude_deg = l.b}, l.c, l.d).position;
            worst_builtin_m = std::max(worst_builtin_m, geodesic_inverse(windows, ours).distance_m);
            worst_library_m = std::max(worst_library_m, geodesic_inverse(windows, library).distance_m);
        } else {
            GeoPosition from{.latitude_deg = l.a, .longitude_deg = l.b}, to{.latitude_deg = l.c, .longitude_deg = l.d};
            worst_builtin_m = std::max(worst_builtin_m, std::fabs(x - builtin_geodesic_inverse(from, to).distance_m));
            worst_library_m = std::max(worst_library_m, std::fabs(x - geodesic_inverse(from, to).distance_m));
        }
    }
    std::printf("Windows solver under Wine: largest difference from ours on Linux %.3g m, from GeographicLib %.3g m\n",
                worst_builtin_m, worst_library_m);
    EXPECT_LT(worst_builtin_m, 1e-6);
    EXPECT_LT(worst_library_m, 1e-6);
}

}  // namespace
}  // namespace flightdata
