// The MacCready sweep: its settings, the scenario it flies for each, its files, and on the
// sweep scenario the curve soaring theory predicts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "host/sim/cross_country_speed.h"
#include "host/study/maccready_sweep.h"
#include "tests/support/test_support.h"

namespace fs = std::filesystem;

namespace {

TEST(MacCreadySweep, TakesSettingsInTheComputersSteps) {
    const struct {
        const char* text;
        std::vector<double> settings;
    } good[] = {{"1:3:1", {1, 2, 3}}, {"0.5:1.5:0.5", {0.5, 1.0, 1.5}}, {"2:2:1", {2}}, {"0:0.3:0.2", {0, 0.2}}};
    for (const auto& c : good) {
        const std::vector<double> settings = maccready_settings(c.text);
        ASSERT_EQ(settings.size(), c.settings.size()) << c.text;
        for (size_t i = 0; i < settings.size(); ++i) EXPECT_NEAR(settings[i], c.settings[i], 1e-9) << c.text;
    }
    for (const char* bad : {"1:3", "1:3:0", "3:1:1", "1:5:1", "-1:2:1", "1:2:0.05", "a:2:1", "1:2:1:1", "1:nan:1", ""})
        EXPECT_THROW(maccready_settings(bad), std::invalid_argument) << '"' << bad << '"';
}

TEST(MacCreadySweep, PutsTheSettingOnTheComputerAfterItsOwnSetup) {
    const std::string text =
        "panel p.cfg\n"
        "maccready 1.5\n"
        "click QT.T-KOR 105 40\n"
        "run 4\n"
        "click QT.T-KOR 103 277 15\n"
        "run 60\n";
    const std::string variant = sweep_variant(text, scenario::parse(text, "s.txt"), 2.3);
    const scenario::Scenario flown = scenario::parse(variant, "s.txt");
    std::vector<std::string> lines;
    std::istringstream in(variant);
    for (std::string line; std::getline(in, line);) lines.push_back(line.substr(0, line.find("  #")));
    const std::vector<std::string> expected = {
        "panel p.cfg", "maccready 1.5", "click QT.T-KOR 105 40", "run 4", "click QT.T-KOR 103 277 15",
        "click QT.T-KOR 211 39", "click QT.T-KOR 282 197", "click QT.T-KOR 213 277 40", "click QT.T-KOR 103 277 23",
        "pilot instrument", "run 60"};
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(flown.steps.size(), expected.size());

    const std::string never_on = "panel p.cfg\nrun 60\n";
    EXPECT_THROW(sweep_variant(never_on, scenario::parse(never_on, "s.txt"), 1.0), scenario::ScenarioError);
}

// Flies the sweep scenario over the computer's range, half a metre a second apart, and
// judges the flown curve against the theory's: the best setting near the achieved climb,
// and the flown speed at the theory's best within 10 % of the theory's.
TEST(MacCreadySweepCurve, EarnsTheSpeedTheoryPredicts) {
    TemporaryWorkdir work;
    SweepOptions options;
    options.scenario_file = fs::path(SCENARIOS_DIR) / "sweep-100km.txt";
    options.modules_dir = GAUGE_MODULE_DIR;
    options.settings = maccready_settings("0.5:4:0.5");
    options.jobs = 2;
    const SweepResult result = run_sweep(options, work.path / "sweep");
    std::printf("%s", sweep_table(result.rows).c_str());
    ASSERT_EQ(result.rows.size(), options.settings.size());
    EXPECT_TRUE(fs::exists(work.path / "sweep" / "sweep.csv"));
    EXPECT_TRUE(fs::exists(work.path / "sweep" / "sweep.png"));

    double climb_ms = 0.0;
    const SweepRow* best = &result.rows[0];
    for (const SweepRow& row : result.rows) {
        ASSERT_TRUE(row.arrival_height_m.has_value()) << "MacCready " << row.maccready_ms << " did not arrive";
        climb_ms += row.climb_ms / double(result.rows.size());
        if (row.speed_kmh > best->speed_kmh) best = &row;
    }
    EXPECT_LE(std::fabs(best->maccready_ms - climb_ms), 0.5 + 1e-9)
        << "best flown at " << best->maccready_ms << ", achieved climb " << climb_ms;
    // The flown speed where the theory's curve peaks (at the climb), between the settings flown.
    size_t i = 1;
    while (i + 1 < result.rows.size() && result.rows[i].maccready_ms < climb_ms) ++i;
    const SweepRow &a = result.rows[i - 1], &b = result.rows[i];
    const double flown_kmh = a.speed_kmh + (b.speed_kmh - a.speed_kmh) * (climb_ms - a.maccready_ms) / (b.maccready_ms - a.maccready_ms);
    const double theory_kmh = cross_country_speed_kmh(result.polar, climb_ms, climb_ms);
    std::printf("at the theory's best setting %.2f m/s: flown %.1f km/h, theory %.1f km/h (%+.1f %%)\n", climb_ms,
                flown_kmh, theory_kmh, 100.0 * (flown_kmh / theory_kmh - 1.0));
    EXPECT_NEAR(flown_kmh, theory_kmh, 0.1 * theory_kmh);
}

}  // namespace
