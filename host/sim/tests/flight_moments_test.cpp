// The moments a polar is fitted from: a run's trace read by its columns' names.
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

}  // namespace
