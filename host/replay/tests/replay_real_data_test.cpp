// The replay against real and known data: the real flight of tests' data (every climb of
// a minute or more found, its average the log's own, the variometer's average near it),
// and a simulated flight in known air exported as its log and replayed (the wind, the
// airspeed, each climb's vario and the altitude given back).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "frame/units.h"
#include "host/flightdata/igc/igc_date.h"
#include "host/flightdata/igc/igc_reader.h"
#include "host/replay/replay_runner.h"
#include "host/scenario/glider_choice.h"
#include "host/scenario/scenario_runner.h"
#include "tests/support/quiet_replay.h"
#include "tests/support/test_support.h"

namespace fs = std::filesystem;

namespace {

ReplayOptions options_for(const fs::path& log) {
    set_glider_library(GLIDER_LIBRARY);
    return quiet_replay(log);
}

// The log's own altitude at a moment: its fixes' pressure altitudes, straight between them.
double logged_altitude_m(const flightdata::IgcLog& log, double utc_s) {
    for (size_t i = 1; i < log.fixes.size(); ++i) {
        const auto& a = log.fixes[i - 1];
        const auto& b = log.fixes[i];
        if (b.utc_s >= utc_s && b.utc_s > a.utc_s)
            return a.pressure_altitude_m + (b.pressure_altitude_m - a.pressure_altitude_m) * (utc_s - a.utc_s) / (b.utc_s - a.utc_s);
    }
    return log.fixes.back().pressure_altitude_m;
}

// The stretches of a minute or more in which the log's own fixes turn a full circle
// every minute and gain height: the climbs a pilot would name, found without the replay
// (each from the start of its first such minute, so up to a minute before its turns).
std::vector<std::pair<double, double>> turning_climbs(const flightdata::IgcLog& log) {
    std::vector<double> time_s, turned_deg{0.0};
    std::vector<double> altitude_m;
    double last_bearing = NAN;
    for (size_t i = 1; i < log.fixes.size(); ++i) {
        const auto& a = log.fixes[i - 1].position;
        const auto& b = log.fixes[i].position;
        const double east = (b.longitude_deg - a.longitude_deg) * std::cos(radians_from_degrees(a.latitude_deg));
        const double north = b.latitude_deg - a.latitude_deg;
        const double bearing = degrees_from_radians(std::atan2(east, north));
        double turn = std::isnan(last_bearing) ? 0.0 : std::remainder(bearing - last_bearing, 360.0);
        if (east == 0.0 && north == 0.0) turn = 0.0;
        else last_bearing = bearing;
        turned_deg.push_back(turned_deg.back() + turn);
        time_s.push_back(log.fixes[i].utc_s);
        altitude_m.push_back(log.fixes[i].pressure_altitude_m);
    }
    turned_deg.erase(turned_deg.begin());
    std::vector<std::pair<double, double>> climbs;
    size_t from = 0;
    for (size_t to = 0; to < time_s.size(); ++to) {
        while (time_s[to] - time_s[from] > 60.0) ++from;
        const bool circling = std::abs(turned_deg[to] - turned_deg[from]) >= 360.0 && altitude_m[to] > altitude_m[from] + 30.0;
        if (!circling) continue;
        if (!climbs.empty() && time_s[from] <= climbs.back().second) climbs.back().second = time_s[to];
        else climbs.emplace_back(time_s[from], time_s[to]);
    }
    return climbs;
}

// A CSV's columns by their header's names; the rows' first fields only (no quoted commas there).
struct Table {
    std::map<std::string, size_t> column;
    std::vector<std::vector<std::string>> rows;
    double number(size_t row, const std::string& name) const { return std::stod(rows[row][column.at(name)]); }
};

Table read_table(const fs::path& csv, size_t columns) {
    Table table;
    std::ifstream in(csv);
    std::string line;
    for (bool header = true; std::getline(in, line); header = false) {
        std::vector<std::string> fields;
        std::stringstream stream(line);
        for (std::string field; fields.size() < columns && std::getline(stream, field, ',');) fields.push_back(field);
        if (header)
            for (size_t i = 0; i < fields.size(); ++i) table.column[fields[i]] = i;
        else
            table.rows.push_back(fields);
    }
    return table;
}

}  // namespace

TEST(ReplayRealFlight, EveryClimbFoundWithTheLogsOwnAverageAndTheVariometersNearIt) {
    TemporaryWorkdir work;
    ReplayRunner runner(options_for(IGC_REAL_LOG));
    const ReplayResult result = runner.run(work.path / "run");
    const flightdata::IgcLog log = flightdata::read_igc_file(IGC_REAL_LOG).log;
    EXPECT_EQ(result.facts.glider, "Duo Discus at 615 kg") << result.facts.polar;
    ASSERT_FALSE(result.climbs.empty());
    const ReplayFlight& flight = runner.flight();
    int with_wind = 0;
    for (const ReplayClimbResult& found : result.climbs) {
        const double start_utc = flight.utc_s(found.climb.start_s), end_utc = flight.utc_s(found.climb.end_s);
        SCOPED_TRACE(flightdata::igc_time_text(found.start_utc_s));
        if (end_utc - start_utc < 60.0) continue;
        const double own_ms = (logged_altitude_m(log, end_utc) - logged_altitude_m(log, start_utc)) / (end_utc - start_utc);
        EXPECT_NEAR(found.climb.average_ms, own_ms, 0.05);
        // The log has no airspeed: until a first wind is worked out, the airspeed the
        // variometer's total energy takes swings with the ground speed round the turns.
        if (flight.derived(found.climb.start_s).wind) {
            EXPECT_NEAR(found.vario_average_ms, own_ms, 0.3);
            ++with_wind;
        }
    }
    for (const auto& [start, end] : turning_climbs(log)) {
        SCOPED_TRACE(flightdata::igc_time_text(int32_t(start)));
        double overlap_s = 0.0;
        for (const ReplayClimbResult& found : result.climbs)
            overlap_s += std::max(0.0, std::min(end, flight.utc_s(found.climb.end_s)) -
                                           std::max(start, flight.utc_s(found.climb.start_s)));
        EXPECT_GE(overlap_s, 30.0) << "a climb of " << end - start << " s not found";
    }
    EXPECT_GE(with_wind, 10);
}

namespace {

constexpr double KNOWN_WIND_FROM_DEG = 0.0;
constexpr double KNOWN_WIND_KMH = 20.0;
constexpr int32_t KNOWN_START_UTC_S = 12 * SECONDS_PER_HOUR;  // the scenario's clock at time 0

// The simulated flight in known air, flown once for the tests that replay it: its trace
// a row a second and its log.
const fs::path& known_flight() {
    static const fs::path folder = [] {
        const fs::path out = test_output_dir() / "replay-known-air";
        fs::remove_all(out);
        TemporaryWorkdir work;
        set_glider_library(GLIDER_LIBRARY);
        RunOutputs outputs;
        outputs.pictures = false;
        outputs.trace_every = 18;
        ScenarioRunner runner(scenario::read(fs::path(REPLAY_TEST_DATA) / "known-air.txt"), GAUGE_MODULE_DIR, {}, outputs);
        runner.run(out);
        return out;
    }();
    return folder;
}

struct KnownFlight {
    flightdata::IgcLog log;
    Table truth;
};

KnownFlight read_known(bool keep_true_airspeed) {
    KnownFlight known{flightdata::read_igc_file(known_flight() / "flight.igc").log,
                      read_table(known_flight() / "trace.csv", 20)};
    if (!keep_true_airspeed) {
        // A recorder without an airspeed: the extensions gone.
        known.log.fix_extensions.clear();
        for (flightdata::IgcFix& fix : known.log.fixes) fix.readings = {};
    }
    return known;
}

double angle_between_deg(double a, double b) { return std::abs(std::remainder(a - b, 360.0)); }

}  // namespace

TEST(ReplayKnownAir, TheWindFromEveryGoodClimbAndEachClimbsVario) {
    const KnownFlight known = read_known(true);
    ASSERT_FALSE(known.log.fixes.empty());
    TemporaryWorkdir work;
    ReplayRunner runner(options_for(known_flight() / "flight.igc"));
    const ReplayResult result = runner.run(work.path / "run");
    const ReplayFlight& flight = runner.flight();
    ASSERT_GE(result.climbs.size(), 1u);
    int good = 0;
    for (const ReplayClimbResult& climb : result.climbs) {
        SCOPED_TRACE(flightdata::igc_time_text(climb.start_utc_s));
        // The simulated glider's own climb over the same seconds.
        double sum = 0.0;
        int count = 0;
        for (size_t row = 0; row < known.truth.rows.size(); ++row) {
            const double t = flight.time_of_utc_s(KNOWN_START_UTC_S + known.truth.number(row, "time_s"));
            if (t >= climb.climb.start_s && t < climb.climb.end_s) sum += known.truth.number(row, "vertical_speed_ms"), ++count;
        }
        ASSERT_GT(count, 0);
        EXPECT_NEAR(climb.vario_average_ms, sum / count, 0.2);
        if (!climb.climb.wind || climb.climb.wind->quality < WIND_GOOD_QUALITY) continue;
        ++good;
        EXPECT_NEAR(wind_kmh(climb.climb.wind->velocity_ms), KNOWN_WIND_KMH, 3.0);
        EXPECT_LE(angle_between_deg(wind_from_deg(climb.climb.wind->velocity_ms), KNOWN_WIND_FROM_DEG), 10.0);
    }
    EXPECT_GE(good, 1);
}

TEST(ReplayKnownAir, TheAirspeedInStraightFlightAndTheAltitude) {
    struct Case {
        const char* what;
        bool true_airspeed;
        double ias_tolerance_kmh;
    };
    for (const Case& c : {Case{"a log with true airspeed", true, 3.0}, Case{"a log without", false, 5.0}}) {
        SCOPED_TRACE(c.what);
        const KnownFlight known = read_known(c.true_airspeed);
        std::vector<std::string> warnings;
        const ReplayFlight flight(known.log, {}, warnings);
        ASSERT_FALSE(flight.empty());
        int compared = 0;
        double worst_altitude_m = 0.0;
        for (size_t row = 0; row < known.truth.rows.size(); ++row) {
            const double t = flight.time_of_utc_s(KNOWN_START_UTC_S + known.truth.number(row, "time_s"));
            if (t < 1.0 || t > flight.track().end_s() - 1.0) continue;
            const FlightSample replayed = flight.sample(t);
            worst_altitude_m = std::max(worst_altitude_m, std::abs(replayed.altitude_m - known.truth.number(row, "altitude_m")));
            // Straight flight, with a wind worked out by then, away from the turns either side.
            const ReplayDerived now = flight.derived(t);
            if (!now.wind || now.circling || known.truth.rows[row][known.truth.column.at("phase")] != "cruise") continue;
            bool straight = true;
            for (double d = -10.0; d <= 10.0; d += 1.0) straight = straight && std::abs(flight.derived(t + d).turn_rate_deg_s) < 1.0;
            if (!straight) continue;
            ++compared;
            EXPECT_NEAR(replayed.indicated_airspeed_kmh, known.truth.number(row, "ias_kmh"), c.ias_tolerance_kmh) << "at " << t;
        }
        EXPECT_GT(compared, 60);
        EXPECT_LE(worst_altitude_m, 2.0);
    }
}
