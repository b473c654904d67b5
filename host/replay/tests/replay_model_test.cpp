// The replayed flight's pieces against flights whose truth is known: a circle of ground
// velocities and its wind, the circling thresholds, the path through fixes, and a whole
// logged flight circling in a known wind and gliding on.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "frame/units.h"
#include "host/replay/circle_wind.h"
#include "host/replay/circling_detector.h"
#include "host/replay/replay_flight.h"
#include "host/replay/replay_track.h"

using flightdata::IgcFix;
using flightdata::IgcLog;

namespace {

const flightdata::GeoPosition ORIGIN{-44.5, 169.9};

struct Truth {
    double east_m, north_m, altitude_m;
};

// A log of fixes every spacing_s seconds from the truth at each time.
IgcLog log_of(const std::function<Truth(double)>& truth, double duration_s, int spacing_s = 1) {
    IgcLog log;
    const flightdata::LocalMap map(ORIGIN);
    for (int t = 0; t <= int(duration_s); t += spacing_s) {
        const Truth at = truth(t);
        IgcFix fix;
        fix.utc_s = 36000 + t;
        fix.position = map.geo_position({at.east_m, at.north_m});
        fix.pressure_altitude_m = at.altitude_m;
        fix.gnss_altitude_m = at.altitude_m;
        log.fixes.push_back(fix);
    }
    return log;
}

std::vector<GroundVector> circle_points(GroundVector centre, double radius, int count, double wobble) {
    std::vector<GroundVector> points;
    for (int i = 0; i < count; ++i) {
        const double angle = 2 * std::numbers::pi * i / count;
        const double r = radius + wobble * std::sin(3 * angle);
        points.push_back(centre + GroundVector{r * std::cos(angle), r * std::sin(angle)});
    }
    return points;
}

}  // namespace

TEST(CircleWind, FitsTheCircleAndJudgesItsRoundness) {
    struct Case {
        const char* what;
        double wobble_ms;
        double least_quality, most_quality;
    };
    for (const Case& c : {Case{"round", 0.0, 0.99, 1.0}, Case{"airspeed wandering 1 m/s", 1.0, 0.5, 0.9},
                          Case{"airspeed wandering 4 m/s", 4.0, 0.0, 0.01}}) {
        SCOPED_TRACE(c.what);
        const auto fit = fit_circle(circle_points({3.0, -4.0}, 25.0, 20, c.wobble_ms));
        ASSERT_TRUE(fit);
        EXPECT_NEAR(fit->centre.east, 3.0, 0.3);
        EXPECT_NEAR(fit->centre.north, -4.0, 0.3);
        EXPECT_NEAR(fit->radius, 25.0, 0.3);
        EXPECT_GE(circle_quality(*fit), c.least_quality);
        EXPECT_LE(circle_quality(*fit), c.most_quality);
    }
    // Too few points, or all in a line, make no circle.
    EXPECT_FALSE(fit_circle(std::vector<GroundVector>{{1, 1}, {2, 2}}));
    EXPECT_FALSE(fit_circle(std::vector<GroundVector>{{1, 1}, {2, 2}, {3, 3}, {4, 4}}));
    // The wind blowing toward the east comes from the west.
    EXPECT_NEAR(wind_from_deg({5.0, 0.0}), 270.0, 1e-9);
    EXPECT_NEAR(wind_from_deg({0.0, -5.0}), 0.0, 1e-9);
    EXPECT_NEAR(wind_kmh({3.0, 4.0}), 18.0, 1e-9);
}

TEST(CirclingDetector, StartsAfterFifteenSecondsOfTurningAndEndsAfterTenOfLess) {
    struct Case {
        const char* what;
        std::vector<std::pair<double, double>> spans;  // (seconds, turn rate) in turn
        bool circling;
        double since_s;
    };
    const Case cases[] = {
        {"a 14 s turn onto a new course", {{10, 0}, {14, 12}, {30, 0}}, false, 0},
        {"15 s of turning left starts it where the turn began", {{10, 0}, {15, -12}}, true, 10},
        {"a 9 s lull inside the climb does not end it", {{20, 15}, {9, 2}, {20, 15}}, true, 0},
        {"10 s of straight flight ends it where the turn eased", {{20, 15}, {40, 15}, {12, 1}}, false, 60},
        {"just under the rate never starts it", {{60, 3.9}}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CirclingDetector detector;
        double t = 0.0;
        for (const auto& [seconds, rate] : c.spans)
            for (int i = 0; i < int(seconds); ++i) detector.step(t += 1.0, 1.0, rate);
        EXPECT_EQ(detector.circling(), c.circling);
        EXPECT_NEAR(detector.since_s(), c.since_s, 1e-9);
    }
}

TEST(ReplayTrack, ACurveThroughTheFixesWithoutCornersAndWithoutJumps) {
    // A straight glide at 30 m/s toward the north-east, sinking 1 m/s, fixes 4 s apart.
    const auto glide = [](double t) { return Truth{21.2132 * t, 21.2132 * t, 1500.0 - t}; };
    IgcLog log = log_of(glide, 120, 4);
    // A fix 5 km off, a fix without a place, and a second written twice.
    log.fixes[10].position = flightdata::LocalMap(ORIGIN).geo_position({5000.0, -3000.0});
    log.fixes[12].valid = false;
    log.fixes.insert(log.fixes.begin() + 20, log.fixes[20]);
    log.fixes[21].position = flightdata::LocalMap(ORIGIN).geo_position({-900.0, 0.0});  // the repeat is not used
    std::vector<std::string> warnings;
    const ReplayTrack track(log, warnings);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("10:00:40 jumps"), std::string::npos) << warnings[0];
    EXPECT_EQ(track.fixes().size(), 29u);
    for (double t : {0.5, 13.0, 41.0, 47.9, 81.3, 119.0}) {
        SCOPED_TRACE(t);
        const TrackPoint point = track.at(t);
        EXPECT_NEAR(point.position_m.east, 21.2132 * t, 0.2);
        EXPECT_NEAR(point.position_m.north, 21.2132 * t, 0.2);
        EXPECT_NEAR(point.ground_velocity_ms.east, 21.2132, 0.05);
        EXPECT_NEAR(point.altitude_m, 1500.0 - t, 0.02);
        EXPECT_NEAR(point.vertical_speed_ms, -1.0, 0.01);
    }
    // Held at its ends.
    EXPECT_NEAR(track.at(-10.0).altitude_m, 1500.0, 1e-9);
    EXPECT_NEAR(track.at(500.0).altitude_m, 1380.0, 1e-9);
    // No log of valid fixes, no track.
    for (IgcFix& fix : log.fixes) fix.valid = false;
    EXPECT_TRUE(ReplayTrack(log, warnings).empty());
}

TEST(ReplayTrack, TheVerticalSpeedHasNoStepAtAFix) {
    // Climbing 2 m/s then sinking 1 m/s, the logged metres rounded, fixes 2 s apart.
    const auto climb = [](double t) { return Truth{0.0, 25.0 * t, std::round(t < 60 ? 1000 + 2 * t : 1120 - (t - 60))}; };
    std::vector<std::string> warnings;
    const ReplayTrack track(log_of(climb, 120, 2), warnings);
    double biggest_step = 0.0;
    double last = track.at(3.0).vertical_speed_ms;
    for (double t = 3.0; t < 117.0; t += 1.0 / 18.0) {
        const double now = track.at(t).vertical_speed_ms;
        biggest_step = std::max(biggest_step, std::abs(now - last));
        last = now;
    }
    EXPECT_LT(biggest_step, 0.1);
    EXPECT_NEAR(track.at(30.0).vertical_speed_ms, 2.0, 0.05);
    EXPECT_NEAR(track.at(90.0).vertical_speed_ms, -1.0, 0.05);
}

TEST(ReplayFlight, CirclesInAKnownWindGiveTheWindAirspeedAndTheClimb) {
    // 100 s straight at 30 m/s true airspeed toward the north, then 300 s circling right
    // at 25 m/s, 20 s a turn, climbing 2 m/s, then straight again; a 5 m/s wind from the
    // west drifts it all to the east. Fixes every second.
    constexpr double WIND_EAST_MS = 5.0;
    const auto flight = [](double t) {
        Truth truth{WIND_EAST_MS * t, 0.0, 1000.0};
        if (t < 100) {
            truth.north_m = 30.0 * t;
            truth.altitude_m -= 0.8 * t;
        } else if (t < 400) {
            const double radius = 25.0 * 20.0 / (2 * std::numbers::pi);
            const double angle = 2 * std::numbers::pi * (t - 100) / 20.0;  // clockwise from the circle's west
            truth.north_m = 3000.0 + radius * std::sin(angle);
            truth.east_m += radius * (1.0 - std::cos(angle));
            truth.altitude_m += -80.0 + 2.0 * (t - 100);
        } else {
            truth.north_m = 3000.0 + 30.0 * (t - 400);
            truth.altitude_m += 520.0 - 0.8 * (t - 400);
        }
        return truth;
    };
    const IgcLog log = log_of(flight, 700);
    std::vector<std::string> warnings;
    const ReplayFlight replay(log, {}, warnings);
    EXPECT_TRUE(warnings.empty());
    ASSERT_EQ(replay.climbs().size(), 1u);
    const ReplayClimb& climb = replay.climbs()[0];
    EXPECT_NEAR(climb.start_s, 100.0, 2.0);
    EXPECT_NEAR(climb.end_s, 400.0, 2.0);
    EXPECT_NEAR(climb.average_ms, 2.0, 0.05);
    EXPECT_GE(climb.full_turns, 12);
    ASSERT_TRUE(climb.wind);
    EXPECT_NEAR(wind_kmh(climb.wind->velocity_ms), 18.0, 1.0);
    EXPECT_NEAR(wind_from_deg(climb.wind->velocity_ms), 270.0, 3.0);
    EXPECT_GE(climb.wind->quality, WIND_GOOD_QUALITY);
    ASSERT_TRUE(replay.final_glide_s());

    // In the turns: the airspeed, bank to the right, the climb; before the first turn's
    // wind the airspeed is the ground speed, after it the wind triangle's.
    const FlightSample circling = replay.sample(250.3);
    EXPECT_EQ(circling.phase, PilotPhase::Climb);
    EXPECT_NEAR(circling.true_airspeed_ms, 25.0, 0.5);
    const double bank_deg = degrees_from_radians(std::atan(25.0 * 2 * std::numbers::pi / 20.0 / GRAVITY_MS2));
    EXPECT_NEAR(circling.bank_deg, bank_deg, 2.0);
    EXPECT_NEAR(circling.vertical_speed_ms, 2.0, 0.1);
    const FlightSample gliding = replay.sample(550.0);
    EXPECT_EQ(gliding.phase, PilotPhase::FinalGlide);
    EXPECT_NEAR(gliding.true_airspeed_ms, 30.0, 0.3);
    EXPECT_NEAR(gliding.heading_deg, 0.0, 1.0);
    EXPECT_NEAR(gliding.track_deg, degrees_from_radians(std::atan2(5.0, 30.0)), 0.5);
    EXPECT_NEAR(gliding.indicated_airspeed_kmh,
                30.0 * KMH_PER_MS * std::sqrt(standard_density_kg_m3(gliding.pressure_altitude_m) / SEA_LEVEL_DENSITY_KG_M3),
                1.0);
    EXPECT_NEAR(gliding.pitch_deg, degrees_from_radians(std::atan2(-0.8, 30.0)), 0.2);
    EXPECT_NEAR(replay.sample(50.0).true_airspeed_ms, std::hypot(30.0, 5.0), 0.1);
}

TEST(ReplayFlight, TheAltimeterSettingAndAPressurelessLog) {
    const auto level = [](double t) { return Truth{0.0, 30.0 * t, 1000.0}; };
    IgcLog log = log_of(level, 60);
    std::vector<std::string> warnings;
    ReplaySettings settings;
    settings.qnh_hpa = 1023.25;  // about 83 m below the standard's sea level
    const FlightSample on_pressure = ReplayFlight(log, settings, warnings).sample(30.0);
    EXPECT_NEAR(on_pressure.pressure_altitude_m, 1000.0, 1e-6);
    EXPECT_NEAR(on_pressure.altitude_m, 1000.0 - standard_altitude_m(1023.25), 1e-6);
    EXPECT_NEAR(on_pressure.altitude_m, 1083.0, 1.0);
    // A recorder without pressure: flown on its GNSS altitude, the pressure altitude from it.
    for (IgcFix& fix : log.fixes) fix.pressure_altitude_m = 0.0;
    log.pressure_altitude_missing = true;
    const FlightSample on_gnss = ReplayFlight(log, settings, warnings).sample(30.0);
    EXPECT_NEAR(on_gnss.altitude_m, 1000.0, 1e-6);
    EXPECT_NEAR(on_gnss.pressure_altitude_m, 1000.0 + standard_altitude_m(1023.25), 1e-6);
}

// The log's own figures beside a moment: the fix's, else the recorder's latest K record's.
TEST(ReplayFlight, TheRecordersOwnWindAndVarioFromItsFixesAndItsKRecords) {
    IgcLog log = log_of([](double t) { return Truth{0.0, 30.0 * t, 1000.0}; }, 60);
    log.fixes[40].readings.wind_from_deg = 200.0;  // a fix that carries its own
    log.fixes[40].readings.wind_speed_kmh = 12.0;
    log.fixes[40].readings.vario_ms = 0.4;
    const auto k_record = [](int32_t utc_s, double from_deg, double kmh, double vario_ms) {
        flightdata::IgcRecorderData k;
        k.utc_s = utc_s;
        k.readings.wind_from_deg = from_deg;
        k.readings.wind_speed_kmh = kmh;
        k.readings.total_energy_vario_ms = vario_ms;
        return k;
    };
    // Out of order in the file: taken in time order.
    log.recorder_data = {k_record(36030, 270.0, 25.0, 1.5), k_record(36010, 250.0, 20.0, -0.8)};
    std::vector<std::string> warnings;
    const ReplayFlight flight(log, ReplaySettings{}, warnings);
    struct Case {
        double time_s;
        double wind_from_deg, wind_kmh, vario_ms;  // NaN: none
    } cases[] = {
        {5.0, NAN, NAN, NAN},        // before the first K record
        {10.0, 250.0, 20.0, -0.8},   // at it
        {29.5, 250.0, 20.0, -0.8},   // the latest, not the next
        {35.0, 270.0, 25.0, 1.5},
        {40.2, 200.0, 12.0, 1.5},    // the fix's own wind; the K record's total energy before the fix's plain vario
        {55.0, 270.0, 25.0, 1.5},
    };
    const auto expect_same = [](double got, double want, double time_s) {
        if (std::isnan(want))
            EXPECT_TRUE(std::isnan(got)) << time_s;
        else
            EXPECT_DOUBLE_EQ(got, want) << time_s;
    };
    for (const Case& c : cases) {
        const LoggedValues values = flight.logged(c.time_s);
        expect_same(values.wind_from_deg, c.wind_from_deg, c.time_s);
        expect_same(values.wind_kmh, c.wind_kmh, c.time_s);
        expect_same(values.vario_ms, c.vario_ms, c.time_s);
    }
}
