// The moments a polar is fitted from: a run's trace read by its columns' names, and a
// flight log's fixes, with its true airspeed or, without it, its ground speed said plainly.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "host/core/base/host_error.h"
#include "host/sim/flight_moments.h"

namespace {

namespace fs = std::filesystem;

struct TraceFile {
    fs::path path = fs::temp_directory_path() / ("flight-moments-" + std::to_string(::getpid()) + ".csv");
    explicit TraceFile(const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    ~TraceFile() { fs::remove(path); }
};

const std::string HEADER =
    "time_s,utc,phase,east_m,pressure_altitude_m,ias_kmh,true_airspeed_ms,heading_deg,QT.X.0.hidden,events\n";

TEST(FlightMoments, ARunsTraceFromTheRelease) {
    const TraceFile trace(HEADER +
                          "0.000,2026-06-21T12:00:00.000Z,tow,0,1000,100,28,0,0,\"\"\n"
                          "0.056,2026-06-21T12:00:00.056Z,cruise,1,999.9,100.5,28.1,1.5,0,\"a,b\"\n"
                          "0.111,2026-06-21T12:00:00.111Z,climb,2,999.8,90,25,20,0,\"\"\n"
                          "0.167,2026-06-21T12:00:00.167Z,pilot-off,3,999.7,80,22,21,0,\"\"\n");
    const std::vector<FlightMoment> moments = run_trace_moments(trace.path);
    ASSERT_EQ(moments.size(), 3u) << "nothing of the tow";
    EXPECT_DOUBLE_EQ(moments[0].time_s, 0.056);
    EXPECT_DOUBLE_EQ(moments[0].pressure_altitude_m, 999.9);
    EXPECT_DOUBLE_EQ(moments[0].indicated_airspeed_kmh, 100.5);
    EXPECT_DOUBLE_EQ(moments[0].true_airspeed_ms, 28.1);
    EXPECT_DOUBLE_EQ(moments[0].heading_deg, 1.5);
    EXPECT_FALSE(moments[0].circling);
    EXPECT_TRUE(moments[1].circling) << "the pilot climbs circling";
    EXPECT_FALSE(moments[2].circling);
}

TEST(FlightMoments, ATraceItCannotReadIsNamedByLine) {
    const struct {
        std::string text, message;
    } cases[] = {
        {"", ":1: empty, not a run's trace"},
        {"time_s,phase,pressure_altitude_m,ias_kmh,heading_deg\n", ":1: no column true_airspeed_ms: not a run's trace"},
        {HEADER + "0.056,x,cruise,1,999.9,100.5,28.1,1.5,0,\"\"\n0.111,x,cruise,1,999.9,fast,28.1,1.5,0,\"\"\n",
         ":3: ias_kmh is not a number: \"fast\""},
        {HEADER + "0.056,x,cruise,1\n", ":2: a row shorter than the header"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const TraceFile trace(c.text);
        try {
            run_trace_moments(trace.path);
            ADD_FAILURE() << "read";
        } catch (const HostError& e) {
            EXPECT_EQ(std::string(e.what()), trace.path.string() + c.message);
        }
    }
}

// A log north at 100 km/h over the ground, a circle flown at 20 deg/s in its middle.
flightdata::IgcLog straight_and_circling(bool with_tas) {
    flightdata::IgcLog log;
    double latitude = 45.0, longitude = 7.0, track_deg = 0.0;
    const double step_m = 100.0 / 3.6;
    for (int t = 0; t < 300; ++t) {
        if (t >= 120 && t < 138) track_deg += 20.0;
        flightdata::IgcFix fix;
        fix.utc_s = 36000 + t;
        fix.position = {latitude, longitude};
        fix.pressure_altitude_m = 2000 - t;
        if (with_tas) fix.readings.true_airspeed_kmh = 110;
        log.fixes.push_back(fix);
        const double rad = track_deg * M_PI / 180.0;
        latitude += step_m * std::cos(rad) / 111132.0;
        longitude += step_m * std::sin(rad) / (111320.0 * std::cos(latitude * M_PI / 180.0));
    }
    return log;
}

TEST(FlightMoments, ALogsFixes) {
    const LoggedMoments with_tas = log_moments(straight_and_circling(true));
    ASSERT_GT(with_tas.moments.size(), 290u);
    EXPECT_FALSE(with_tas.airspeed_from_ground_speed);
    EXPECT_EQ(with_tas.airspeed_source, "the log's true airspeed (TAS)");
    EXPECT_NEAR(with_tas.moments[50].true_airspeed_ms, 110 / 3.6, 1e-9);
    EXPECT_LT(with_tas.moments[50].indicated_airspeed_kmh, 0) << "worked out from the true airspeed";

    const LoggedMoments without = log_moments(straight_and_circling(false));
    EXPECT_TRUE(without.airspeed_from_ground_speed);
    EXPECT_NE(without.airspeed_source.find("ground speed between fixes, with no wind"), std::string::npos);
    EXPECT_NEAR(without.moments[50].true_airspeed_ms, 100 / 3.6, 0.1);
    EXPECT_NEAR(without.moments[50].heading_deg, 0.0, 0.5) << "the track";
    EXPECT_DOUBLE_EQ(without.moments[50].pressure_altitude_m, 1950);
    flightdata::IgcLog partly = straight_and_circling(true);
    partly.fixes[200].readings.true_airspeed_kmh.reset();
    const LoggedMoments partial = log_moments(partly);
    EXPECT_TRUE(partial.airspeed_from_ground_speed);
    EXPECT_NE(partial.airspeed_source.find("not every fix of the log carries the true airspeed"), std::string::npos);
    EXPECT_NEAR(partial.moments[50].true_airspeed_ms, 100 / 3.6, 0.1) << "the ground speed throughout";
    for (const size_t i : {50u, 90u, 170u, 250u}) EXPECT_FALSE(without.moments[i].circling) << i;
    for (const size_t i : {110u, 128u, 145u}) EXPECT_TRUE(without.moments[i].circling) << i;
}

}  // namespace
