// The instrument pilot on short tasks a glider pilot would fly home: gliders, winds,
// thermals on and off the track, weak and strong days. Each one arrives at or above its
// safety height; the flown speeds are printed.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "host/run/run_work_folder.h"
#include "host/scenario/glider_choice.h"
#include "host/scenario/scenario_runner.h"
#include "tests/support/test_support.h"

namespace fs = std::filesystem;

namespace {

// The computer on its MacCready page, set to the task's setting by its buttons.
std::string computer_set_to(int tenths) {
    return "click QT.T-KOR knob\nrun 4\nclick QT.T-KOR GO\nclick QT.T-KOR right\nclick QT.T-KOR up " +
           std::to_string(tenths) + "\n";
}

struct Task {
    const char* name;
    const char* glider;   // the polar line
    const char* air;      // wind, thermals, cloud base
    double goal_km;       // north
    double release_m;     // over ground at 200 m
    int maccready_tenths;
};

const Task TASKS[] = {
    {"LS-8 ballasted, three thermals on the track, still air", "polar LS-8 (18m) ballast 100",
     "thermal 0 6 climb 2.5 1700\nthermal 0 13 climb 2.5 1800\nthermal 0 20 climb 2.5 1800\n", 30, 900, 20},
    {"ASK-21, a weak day against the wind", "polar ASK-21",
     "wind 0 15\nthermal 0 5 climb 1.0 1200\nthermal 0.3 11 climb 1.2 1300\nthermal -0.2 16 climb 1.0 1200\n", 20, 800, 15},
    {"Discus 2b, a strong day under cumulus with a tail wind", "polar Discus 2b ballast 100",
     "wind 180 20\ncloudbase 2200\nthermal 0 8 climb 3.5 2400\nthermal 0 20 climb 3.5 2400\n", 32, 1100, 30},
    {"ASW-28, a cross wind, thermals 1 and 1.5 km upwind of the track", "polar ASW-28 (15m)",
     "wind 90 15\nthermal 1.0 6 climb 1.8 1500\nthermal 1.5 13 climb 1.8 1500\n", 24, 800, 20},
};

TEST(CarefulPilot, GetsHomeWhereAGliderPilotWould) {
    set_glider_library(GLIDER_LIBRARY);
    for (const Task& task : TASKS) {
        TemporaryWorkdir work;
        const fs::path file = work.path / "task.txt";
        std::ofstream(file) << "panel " << (fs::path(PANELS_DIR) / "glider.cfg").string() << "\n"
                            << "set 0x14F 2\n" << task.glider << "\nground 200\n" << task.air << "sink 0.2\n"
                            << "goal 0 " << task.goal_km << " 200\nsafety 100\n"
                            << "glider 0 0 " << 200 + task.release_m << " 0 100\nmaccready 1.0\npilot instrument\nnav on\n"
                            << computer_set_to(task.maccready_tenths) << "run 2:00:00 until arrived\n";
        ScenarioRunner runner(scenario::read(file), GAUGE_MODULE_DIR, {}, RunOutputs{false, false});
        RunWorkFolder gauges_work("", work.path / "out");
        const RunResult result = runner.run(work.path / "out");
        ASSERT_TRUE(result.arrival_height_m.has_value())
            << task.name << ": landed " << result.last.goal_distance_km << " km short";
        const double hours = double(result.last.time_ms) / 3.6e6;
        std::printf("%-60s arrived %5.0f m over the goal, %5.1f km/h over the task (%.0f min)\n", task.name,
                    *result.arrival_height_m, task.goal_km / hours, hours * 60.0);
        EXPECT_GE(*result.arrival_height_m, 100.0) << task.name;
    }
}

}  // namespace
