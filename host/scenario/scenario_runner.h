// Flying a scenario: the simulated glider and its panel stepped together at 18 frames a
// simulated second, as fast as the machine allows, with a trace row every frame and
// the panel drawn only for the snapshots asked for.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/charts/flight_chart.h"
#include "host/charts/flight_chart_sampler.h"
#include "host/charts/run_pictures.h"
#include "host/run/flight_log.h"
#include "host/run/flight_second.h"
#include "host/run/frame_trace.h"
#include "host/run/nmea_output.h"
#include "host/run/simulation.h"
#include "scenario.h"
#include "scenario_panel.h"
#include "scenario_player.h"

struct RunResult {
    int64_t simulated_ms = 0;
    int64_t frames = 0;
    std::vector<std::filesystem::path> files;  // trace.csv, its columns, flight.igc, the snapshots, the chart
    // When the pilot first flew each moment, in time order: the first frame's own and
    // each one entered later.
    std::vector<std::pair<PilotPhase, int64_t>> first_entered_ms;
    std::optional<double> arrival_height_m;  // over the goal's elevation, on arrival
    bool has_goal = false;                   // the scenario set one
    std::optional<std::string> glider;       // "ASK-21 at 468 kg" when the scenario chose one
    FlightSample last;                       // the flight at the end
    // Snapshots asked for at a moment the pilot never entered: "NAME (on MOMENT)".
    std::vector<std::string> snapshots_not_taken;
};

// Called after frames with the simulated time and when the scenario is likely to end:
// the time its runs add up to, a run until arrival reckoned from the glider's progress.
using ProgressReport = std::function<void(int64_t now_ms, int64_t expected_end_ms)>;

// What a run leaves in its folder: trace.csv with its column dictionary, flight.igc, and
// the snapshots and flight chart; and where the NMEA sentences go. A benchmark may leave them out to measure the flight and panel alone.
struct RunOutputs {
    bool trace = true;
    bool pictures = true;
    bool flight_log = true;          // flight.igc
    NmeaOutput* nmea = nullptr;      // the sentences of every simulated second, when given
    // A trace row every this many frames (the first frame's always); the events of the
    // frames between are in the next row written.
    int trace_every = 1;
};

class ScenarioRunner {
public:
    // The panel's modules come from modules_dir. The gauges run in the current directory
    // when the scenario is flown, where the navigation program writes its file too.
    ScenarioRunner(scenario::Scenario scenario, std::filesystem::path modules_dir, ProgressReport progress = {},
                   RunOutputs outputs = {});

    // Loads the scenario's panel and checks the whole scenario against it, writing
    // nothing. Throws scenario::ScenarioError with every problem found (a panel that
    // won't load, a gauge not on it, no goal for the pilot ...).
    void prepare();
    // What the check found likely wrong but flyable, after prepare().
    const std::vector<scenario::Problem>& warnings() const { return warnings_; }
    // Flies every step (preparing first if that has not been done), writing the outputs
    // into out_dir. Throws scenario::ScenarioError for a step that cannot be carried out
    // after all, and what the progress report throws.
    RunResult run(const std::filesystem::path& out_dir);
    // What was flown so far, its trace written out and its chart drawn: how run() ends,
    // and, after a progress report stopped it, the part flown. Once only.
    RunResult finish();

    Simulation& simulation() { return simulation_; }
    // Where the NMEA sentences of every simulated second go (not owned); null: nowhere.
    void set_nmea_output(NmeaOutput* output) { outputs_.nmea = output; }

private:
    void play(const ScenarioPlayer::Wait& wait);
    void run_frame();
    void note_phases(const FlightSample& sample);
    void snapshot(const scenario::Snapshot& request);
    void take_snapshot(const scenario::Snapshot& request);
    int64_t expected_end_ms(const FlightSample& sample) const;

    scenario::Scenario scenario_;
    std::filesystem::path modules_dir_;
    ProgressReport progress_;
    RunOutputs outputs_;
    bool prepared_ = false;
    std::filesystem::path out_dir_;
    bool finished_ = false;
    std::vector<scenario::Problem> warnings_;

    Simulation simulation_;
    GliderFlight& flight_ = simulation_.add_flight();
    ScenarioPanel panel_;
    std::optional<RunPictures> pictures_;  // destroyed before the panel unloads the modules it drew
    std::optional<FrameTrace> trace_;
    std::optional<FlightLog> log_;
    FlightLogNames log_names_;
    FlightSeconds seconds_;
    std::vector<scenario::Snapshot> pending_;  // each after the next frame, or at its moment
    FlightChartData chart_;
    FlightChartSampler chart_sampler_{panel_.gauges};
    // The step under way and the glider's distance to the goal when it began, for the
    // progress report's reckoning.
    std::optional<ScenarioPlayer::Wait> wait_;
    double wait_started_km_ = 0.0;
    int64_t wait_started_ms_ = 0;
    int64_t remaining_fixed_ms_ = 0;
    RunResult result_;
};
