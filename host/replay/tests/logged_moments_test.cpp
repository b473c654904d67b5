// A log made into the moments a polar is fitted from, through the replay's flight: its
// own true airspeed where its fixes carry it, else the wind triangle's from the wind of
// its full turns, which a headwind on the glide does not fool.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "frame/units.h"
#include "host/flightdata/local_map.h"
#include "host/replay/logged_moments.h"

namespace {

constexpr double AIRSPEED_MS = 30.0;
constexpr double LOGGED_TAS_KMH = 111.6;  // 31 m/s: told apart from the estimate of 30
constexpr double WIND_SOUTHWARD_MS = 5.0;  // from the north

// 300 s circling right at 30 m/s, 20 s a turn, drifting south in a 5 m/s wind from the
// north, then 300 s gliding north against it at 25 m/s over the ground, sinking 1 m/s.
// Fixes every second from 10:00:00 UTC; the true airspeed on every fix when asked.
flightdata::IgcLog circles_then_glide(bool with_tas) {
    flightdata::IgcLog log;
    if (with_tas) log.fix_extensions.push_back({"TAS", 36, 40});
    const flightdata::LocalMap map({45.0, 7.0});
    const double radius_m = AIRSPEED_MS * 20.0 / (2 * std::numbers::pi);
    for (int t = 0; t <= 600; ++t) {
        double east_m = 0.0, north_m = -WIND_SOUTHWARD_MS * std::min(t, 300), altitude_m = 2000.0;
        if (t < 300) {
            const double angle = 2 * std::numbers::pi * t / 20.0;
            east_m = radius_m * (1.0 - std::cos(angle));
            north_m += radius_m * std::sin(angle);
            altitude_m += 1.5 * t;
        } else {
            north_m += (AIRSPEED_MS - WIND_SOUTHWARD_MS) * (t - 300);
            altitude_m += 450.0 - 1.0 * (t - 300);
        }
        flightdata::IgcFix fix;
        fix.utc_s = 36000 + t;
        fix.position = map.geo_position({east_m, north_m});
        fix.pressure_altitude_m = altitude_m;
        fix.gnss_altitude_m = altitude_m;
        if (with_tas) fix.readings.true_airspeed_kmh = LOGGED_TAS_KMH;
        log.fixes.push_back(fix);
    }
    return log;
}

TEST(LoggedMoments, TheLogsTrueAirspeedElseTheWindTriangles) {
    flightdata::IgcLog partly = circles_then_glide(true);
    partly.fixes[500].readings.true_airspeed_kmh.reset();
    struct Case {
        const char* what;
        flightdata::IgcLog log;
        double glide_airspeed_ms, tolerance_ms;
        bool estimated;
        std::string says;
    } cases[] = {
        {"every fix with TAS", circles_then_glide(true), LOGGED_TAS_KMH / KMH_PER_MS, 1e-9, false,
         "the log's true airspeed (TAS)"},
        {"no TAS: the wind from the turns, not the ground speed of 25 m/s", circles_then_glide(false), AIRSPEED_MS,
         0.5, true, "the replay's estimate |ground velocity - wind|, for the log carries no true airspeed; the wind from"},
        {"one fix without TAS", partly, LOGGED_TAS_KMH / KMH_PER_MS, 1e-9, true,
         "the log's true airspeed (TAS) where its fixes carry it, else the replay's estimate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LoggedMoments logged = logged_moments(c.log);
        EXPECT_TRUE(logged.warnings.empty());
        EXPECT_EQ(logged.airspeed_estimated, c.estimated);
        EXPECT_EQ(logged.airspeed_source.find(c.says), 0u) << logged.airspeed_source;
        ASSERT_GE(logged.moments.size(), 590u);
        const auto at = [&](int utc_s) {
            for (const FlightMoment& moment : logged.moments)
                if (moment.time_s == utc_s) return moment;
            ADD_FAILURE() << "no moment at " << utc_s;
            return FlightMoment{};
        };
        for (const int t : {36400, 36450, 36550}) {
            const FlightMoment gliding = at(t);
            EXPECT_NEAR(gliding.true_airspeed_ms, c.glide_airspeed_ms, c.tolerance_ms) << t;
            EXPECT_NEAR(std::remainder(gliding.heading_deg, 360.0), 0.0, 1.0) << t;
            EXPECT_NEAR(gliding.pressure_altitude_m, 2450.0 - (t - 36300), 0.5) << t;
            EXPECT_LT(gliding.indicated_airspeed_kmh, 0.0) << "worked out from the true airspeed";
            EXPECT_FALSE(gliding.circling) << t;
        }
        for (const int t : {36100, 36200, 36290}) EXPECT_TRUE(at(t).circling) << t;
    }
    // The one fix without it takes the estimate, the fixes either side the log's.
    const LoggedMoments logged = logged_moments(partly);
    const auto gap = std::find_if(logged.moments.begin(), logged.moments.end(),
                                  [](const FlightMoment& moment) { return moment.time_s == 36500; });
    ASSERT_NE(gap, logged.moments.end());
    EXPECT_NEAR(gap->true_airspeed_ms, AIRSPEED_MS, 0.5);

    EXPECT_TRUE(logged_moments(flightdata::IgcLog{}).moments.empty()) << "a log without a fix";
}

}  // namespace
