// The navigation's reckoning from fixes: the figures it writes, fixes that jump refused,
// an aircraft put elsewhere taken after a while, and the file invalid without fixes.
#include <gtest/gtest.h>

#include "host/flightdata/geodesic.h"
#include "navigation/navigator.h"

namespace {

using flightdata::GeoPosition;

const GeoPosition START{.latitude_deg = 52.0, .longitude_deg = 6.0};

GeoPosition place(GeoPosition from, double bearing_deg, double metres) {
    return flightdata::geodesic_direct(from, bearing_deg, metres).position;
}

// A goal 30 km north of START at 150 m.
Navigator navigator_to_goal() {
    TaskPoint goal;
    goal.name = "goal";
    goal.position = place(START, 0.0, 30000.0);
    goal.elevation_m = 150.0;
    return Navigator(make_task("goal", {goal}));
}

GroundFix fix_at(GeoPosition position, int64_t time_ms, std::optional<double> speed_kmh = 90.0) {
    return GroundFix{position, time_ms, speed_kmh, speed_kmh ? std::optional<double>(10.0) : std::nullopt};
}

TEST(Navigator, WritesTheGoalAsTheFixFindsIt) {
    Navigator navigator = navigator_to_goal();
    EXPECT_FALSE(navigator.valid(0));  // nothing before the first fix
    EXPECT_EQ(navigator.file_text(0)[0], '0');
    EXPECT_EQ(navigator.take(fix_at(place(START, 0.0, 5000.0), 0), 0), FixVerdict::Taken);
    EXPECT_NEAR(navigator.fix().goal_distance_km, 25.0, 1e-6);
    EXPECT_EQ(navigator.fix().goal_elevation_m, 150.0);
    EXPECT_NEAR(navigator.fix().goal_bearing_deg, 0.0, 1e-6);
    EXPECT_EQ(navigator.fix().ground_speed_kmh, 90.0);
    EXPECT_EQ(navigator.file_text(100), "1\n150\n25.00\n0\n10\n90.0\n");

    // A fix without speed and track (a GGA alone): worked out from the fix before.
    navigator.take(fix_at(place(START, 0.0, 5050.0), 2000, std::nullopt), 2000);
    EXPECT_NEAR(navigator.fix().ground_speed_kmh, 90.0, 1e-6);  // 50 m in 2 s
    EXPECT_NEAR(navigator.fix().track_deg, 0.0, 1e-6);
}

TEST(Navigator, InvalidFiveSecondsAfterTheLastFix) {
    Navigator navigator = navigator_to_goal();
    navigator.take(fix_at(START, 0), 1000);
    EXPECT_TRUE(navigator.valid(1000 + FIX_TIMEOUT_MS - 1));
    EXPECT_FALSE(navigator.valid(1000 + FIX_TIMEOUT_MS));
    const std::string stale = navigator.file_text(1000 + FIX_TIMEOUT_MS);
    EXPECT_EQ(stale, "0\n0\n0\n0\n0\n0\n");  // no stale goal left in it
}

TEST(Navigator, AJumpIsRefusedUntilTheNewPlaceHolds) {
    Navigator navigator = navigator_to_goal();
    navigator.take(fix_at(START, 0), 0);
    const double distance_km = navigator.fix().goal_distance_km;
    // 100 km away one second later: refused, the figures kept.
    const GeoPosition far = place(START, 90.0, 100000.0);
    EXPECT_EQ(navigator.take(fix_at(far, 1000), 1000), FixVerdict::Jump);
    EXPECT_EQ(navigator.fix().goal_distance_km, distance_km);
    EXPECT_EQ(navigator.jumps_refused(), 1);
    // Fixes back where the glider was are taken again.
    EXPECT_EQ(navigator.take(fix_at(place(START, 0.0, 40.0), 2000), 2000), FixVerdict::Taken);
    // A place the fixes keep to for MOVE_SETTLES_MS: the aircraft was moved there.
    for (int64_t t = 3000; t < 3000 + MOVE_SETTLES_MS; t += 1000)
        EXPECT_EQ(navigator.take(fix_at(place(far, 0.0, double(t - 3000) / 40.0), t), t), FixVerdict::Jump) << t;
    EXPECT_FALSE(navigator.valid(3000 + MOVE_SETTLES_MS + FIX_TIMEOUT_MS - 1000));  // none taken meanwhile
    const int64_t settled = 3000 + MOVE_SETTLES_MS;
    EXPECT_EQ(navigator.take(fix_at(far, settled), settled), FixVerdict::Moved);
    EXPECT_GT(navigator.fix().goal_distance_km, 100.0);
    EXPECT_TRUE(navigator.valid(settled));
}

TEST(Navigator, FixTimesRunOnPastMidnight) {
    Navigator navigator = navigator_to_goal();
    const int64_t before_midnight_ms = 86399000;
    navigator.take(fix_at(START, before_midnight_ms), 0);
    // One second later the time of day is 0: 200 m in a second is a glider's, not a jump.
    EXPECT_EQ(navigator.take(fix_at(place(START, 0.0, 200.0), 0), 1000), FixVerdict::Taken);
}

}  // namespace
