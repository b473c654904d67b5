// The MacCready sweep: one scenario flown once per MacCready setting by the pilot who
// flies by the flight computer, the setting put on the computer with its buttons, the
// flights in parallel processes, each in a folder of its own; what each earned beside
// what soaring theory says it should.
#pragma once

#include <filesystem>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/charts/sweep_chart.h"
#include "host/scenario/scenario.h"
#include "host/sim/glider_polar.h"

// "FROM:TO:STEP" in m/s, e.g. "1:3:0.5": the settings from FROM to TO (TO included when
// the steps land on it), each a whole number of the computer's 0.1 m/s steps, from 0 to
// 4. Throws std::invalid_argument saying what is wrong.
std::vector<double> maccready_settings(std::string_view text);

// The scenario's text as flown for one setting: right after its last click on the flight
// computer (the computer's own setup) the presses that put the setting on it (GO, right
// to the MacCready page, down to 0, up to the setting) and "pilot instrument". The
// pilot's own "maccready", which chooses the lift it takes, stays the scenario's. Throws scenario::ScenarioError
// when the scenario never clicks the flight computer.
std::string sweep_variant(std::string_view text, const scenario::Scenario& parsed, double maccready_ms);

// Whether the scenario file can be swept (sweep_variant's check), before anything is
// written: throws scenario::ScenarioError when it cannot.
void check_sweep_scenario(const std::filesystem::path& scenario_file);

struct SweepResult {
    std::vector<SweepRow> rows;  // in the order of the settings
    GliderPolar polar;           // the glider's, for the theory's curve
    std::vector<std::filesystem::path> files;
};

struct SweepOptions {
    std::filesystem::path scenario_file;
    std::filesystem::path modules_dir;
    std::vector<double> settings;
    int jobs = 1;
    // After each flight: how many have ended, of how many.
    std::function<void(int done, int total)> progress;
    // Asked while the flights fly, in this process about every 20 ms and in each flight
    // between its frames (with the simulated time). What it throws stops the sweep: the
    // flights under way are ended, sweep.csv holds those that finished, and the exception
    // goes on.
    std::function<void(int64_t now_ms)> between_frames;
};

// Flies the sweep into folder (flights/mc-X.X/ for each flight, sweep.csv, sweep.png).
// Throws scenario::ScenarioError for a scenario that cannot be swept, std::runtime_error
// naming the flights that failed and why, and what between_frames throws (after writing
// the sweep.csv of the flights that finished).
SweepResult run_sweep(const SweepOptions& options, const std::filesystem::path& folder);

// One flight of the sweep, in this process: the variant flown in flight_dir (the gauges'
// files in its work/), tallied until the arrival.
SweepRow fly_sweep_flight(const scenario::Scenario& variant, const std::filesystem::path& modules_dir,
                          const std::filesystem::path& flight_dir, double maccready_ms, GliderPolar* polar = nullptr,
                          const std::function<void(int64_t now_ms)>& between_frames = {});

// The table as printed: a header line and one line a setting.
std::string sweep_table(const std::vector<SweepRow>& rows);
// sweep.csv: the same with a header of names and units. Throws std::runtime_error naming
// the file when it cannot write it.
void write_sweep_csv(const std::vector<SweepRow>& rows, const std::filesystem::path& csv);
