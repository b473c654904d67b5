// A task of three points after the start, from a .cup file, flown by the simulated pilot:
// each point counted once and in order, the distance still to fly continuous but where a
// point is reached, and the flight ending over the finish.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/run/run_work_folder.h"
#include "host/scenario/scenario_runner.h"
#include "tests/support/test_support.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> fields_of(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
    return fields;
}

TEST(TaskFlight, PointsCountInOrderAndTheDistanceJumpsOnlyAtThem) {
    TemporaryWorkdir work;
    ScenarioRunner runner(scenario::read(fs::path(EARTH_SCENARIOS_DIR) / "task.txt"), GAUGE_MODULE_DIR, {},
                          RunOutputs{true, false});
    RunWorkFolder gauges_work("", work.path / "out");
    const RunResult result = runner.run(work.path / "out");
    ASSERT_TRUE(result.arrival_height_m.has_value()) << "landed " << result.last.goal_distance_km << " km short";
    EXPECT_EQ(result.last.task_points_reached, 4);  // start, Deelen, Hoenderloo, Otterlo

    std::ifstream trace(work.path / "out" / "trace.csv");
    std::string line;
    std::getline(trace, line);
    const std::vector<std::string> header = fields_of(line);
    const auto column = [&](const char* name) { return std::size_t(std::find(header.begin(), header.end(), name) - header.begin()); };
    const std::size_t time = column("time_s"), distance = column("goal_distance_km");
    ASSERT_LT(distance, header.size());
    // A frame moves the glider at most a few metres; a point reached moves the distance by
    // what lies between the zone's edge and the next leg.
    std::vector<double> jumps_at_s;
    double previous_km = NAN, first_km = NAN;
    while (std::getline(trace, line)) {
        const std::vector<std::string> row = fields_of(line);
        const double km = std::stod(row.at(distance));
        if (std::isnan(first_km)) first_km = km;
        if (!std::isnan(previous_km) && std::fabs(km - previous_km) > 0.05) jumps_at_s.push_back(std::stod(row.at(time)));
        previous_km = km;
    }
    // The start (the glider is released in it: counted at the first whole second of the
    // task's navigation), Deelen and Hoenderloo each move it once; the finish is flown to,
    // with no point after it to jump to.
    ASSERT_EQ(jumps_at_s.size(), 3u);
    EXPECT_LE(jumps_at_s[0], 2.0);
    EXPECT_GT(first_km, 17.0);  // the legs, about 6 km each
    EXPECT_LT(previous_km, 0.3);
}

}  // namespace
