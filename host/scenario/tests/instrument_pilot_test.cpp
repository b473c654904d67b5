// The pilot who flies by the flight computer, on the glider panel: it reaches the goal in
// the default air, its speed settles in the command's neutral band after the MacCready
// setting changes, and with the computer off it flies exactly as the pilot who reckons.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include "host/reading/computer_display.h"
#include "host/run/run_work_folder.h"
#include "host/scenario/scenario_runner.h"
#include "tests/support/test_support.h"

namespace fs = std::filesystem;

namespace {

// Still air, a goal far out of reach: the pilot cruises all the time. Its own setting is
// 0.5, the computer's whatever the steps put on it.
const std::string CRUISE =
    "set 0x14F 2\n"
    "ground 100\n"
    "goal 0 200 100\n"
    "glider 0 0 1500 0 100\n"
    "maccready 0.5\n"
    "nav on\n";
const std::string COMPUTER_ON_MACCREADY_PAGE =
    "click QT.T-KOR 105 40\n"   // on
    "run 4\n"
    "click QT.T-KOR 211 39\n"   // GO
    "click QT.T-KOR 282 197\n"; // right: the MacCready page

struct Flown {
    RunResult result;
    ComputerReading reading;
};

Flown fly(const std::string& steps, PilotKind kind) {
    TemporaryWorkdir work;
    const fs::path file = work.path / "scenario.txt";
    // The scenario chooses its pilot; without a word it is the one who reckons.
    std::ofstream(file) << "panel " << (fs::path(PANELS_DIR) / "glider.cfg").string() << "\n"
                        << (kind == PilotKind::Instrument ? "pilot instrument\n" : "") << steps;
    ScenarioRunner runner(scenario::read(file), GAUGE_MODULE_DIR, {}, RunOutputs{false, false, false});
    Flown flown;
    RunWorkFolder gauges_work("", work.path / "out");  // on tmpfs, as a run works
    flown.result = runner.run(work.path / "out");
    flown.reading = runner.simulation().flight()->pilot.reading;
    return flown;
}

TEST(InstrumentPilot, ReachesTheGoalInTheDefaultAirAtItsSafetyHeight) {
    // The default scenario with the instrument pilot, who first puts the task's safety
    // height (200 m) on the computer as its goal height, as a pilot does before the start.
    std::ifstream in(fs::path(SCENARIOS_DIR) / "cross-country.txt");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string maccready_set = "click QT.T-KOR up 15\n";
    ASSERT_NE(text.find(maccready_set), std::string::npos);
    text.replace(text.find(maccready_set), maccready_set.size(),
                 maccready_set +
                     "click QT.T-KOR right 3\n"  // the goal height's page
                     "click QT.T-KOR up 10\n"    // from 100 to 200 m
                     "click QT.T-KOR left 3\n"   // back to the MacCready page
                     "pilot instrument\n");
    const std::string panel_line = "panel ../panels/glider.cfg";
    ASSERT_NE(text.find(panel_line), std::string::npos);
    text.replace(text.find(panel_line), panel_line.size(), "panel " + (fs::path(PANELS_DIR) / "glider.cfg").string());
    TemporaryWorkdir work;
    const fs::path file = work.path / "cross-country.txt";
    std::ofstream(file) << text;
    ScenarioRunner runner(scenario::read(file), GAUGE_MODULE_DIR, {}, RunOutputs{false, false, false});
    RunWorkFolder gauges_work("", work.path / "out");
    const RunResult result = runner.run(work.path / "out");
    ASSERT_TRUE(result.arrival_height_m.has_value()) << result.last.goal_distance_km << " km short";
    const double safety_m = runner.simulation().flight()->pilot.task.safety_height_m;
    std::printf("the instrument pilot arrived %.1f m over the goal (safety height %.0f m)\n", *result.arrival_height_m,
                safety_m);
    EXPECT_GE(*result.arrival_height_m, safety_m);
}

TEST(InstrumentPilot, SettlesInTheCommandsNeutralBandAfterTheSettingChanges) {
    // MacCready 0 on the computer for a minute, then twenty presses up to 2.0.
    const Flown flown = fly(CRUISE + COMPUTER_ON_MACCREADY_PAGE + "run 60\nclick QT.T-KOR 103 277 20\nrun 90\n",
                            PilotKind::Instrument);
    ASSERT_TRUE(flown.reading.maccready_page);
    EXPECT_EQ(flown.reading.speed_command_bars, 0);  // the centre line alone
    ASSERT_TRUE(flown.reading.goal_distance_km.has_value());
    EXPECT_NEAR(*flown.reading.goal_distance_km, flown.result.last.goal_distance_km, 0.2);
    // Still air: the computer's speed to fly for 2.0 is the polar's, far from the pilot's own 0.5.
    const GliderPolar polar;
    EXPECT_NEAR(flown.result.last.indicated_airspeed_kmh, speed_to_fly_kmh(polar, 2.0, 0.0), 5.0 + 1.0);
    EXPECT_GT(flown.result.last.indicated_airspeed_kmh, speed_to_fly_kmh(polar, 0.5, 0.0) + 20.0);
}

TEST(InstrumentPilot, WithTheComputerOffFliesByItsOwnReckoning) {
    const Flown by_instrument = fly(CRUISE + "run 90\n", PilotKind::Instrument);
    const Flown reckoning = fly(CRUISE + "run 90\n", PilotKind::Reckoning);
    EXPECT_FALSE(by_instrument.reading.on);
    EXPECT_EQ(by_instrument.result.last.altitude_m, reckoning.result.last.altitude_m);
    EXPECT_EQ(by_instrument.result.last.position_m.north, reckoning.result.last.position_m.north);
    EXPECT_NEAR(by_instrument.result.last.indicated_airspeed_kmh, speed_to_fly_kmh(GliderPolar{}, 0.5, 0.0), 0.5);
}

TEST(ComputerDisplay, ReadsTheCommandAndTheReadoutsAsShown) {
    const struct {
        int picture;
        std::optional<int> bars;
    } pictures[] = {{-1, std::nullopt}, {0, std::nullopt}, {1, -4}, {4, -1}, {5, 0}, {6, 1}, {9, 4}, {10, std::nullopt}};
    for (const auto& c : pictures) EXPECT_EQ(speed_command_bars(c.picture), c.bars) << "picture " << c.picture;
    const struct {
        const char* text;
        std::optional<double> value;
    } texts[] = {{"  200", 200.0}, {" -150", -150.0}, {"", std::nullopt}, {"     ", std::nullopt}, {"Alt.", std::nullopt}};
    for (const auto& c : texts) EXPECT_EQ(readout_number(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
