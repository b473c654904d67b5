// Flying a scenario: the simulated glider and its panel stepped together at 18 frames a
// simulated second, as fast as the machine allows, with a trace row every frame and
// the panel drawn only for the snapshots asked for.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "flight_chart.h"
#include "frame_trace.h"
#include "host/core/panel_layout.h"
#include "host/sim/scenario.h"
#include "run_pictures.h"
#include "simulation.h"

struct RunResult {
    int64_t simulated_ms = 0;
    int64_t frames = 0;
    std::vector<std::filesystem::path> snapshots;  // and the flight chart last
    std::map<PilotPhase, int64_t> first_entered_ms;  // when the pilot first entered each phase
    double arrival_height_m = 0.0;                   // over the goal's elevation, on arrival
};

// Called after frames with the simulated time and the time the scenario's runs add up to.
using ProgressReport = std::function<void(int64_t now_ms, int64_t planned_ms)>;

// What a run leaves in its folder: trace.csv, and the snapshots and flight chart. A
// benchmark may leave them out to measure the flight and the panel alone.
struct RunOutputs {
    bool trace = true;
    bool pictures = true;
};

class ScenarioRunner {
public:
    // The panel's modules come from modules_dir; trace.csv and the snapshots go to
    // out_dir. The gauges run in the current directory, where the navigation program
    // writes its file too.
    ScenarioRunner(scenario::Scenario scenario, std::filesystem::path modules_dir, std::filesystem::path out_dir,
                   ProgressReport progress = {}, RunOutputs outputs = {});

    // Runs every step. Throws scenario::ScenarioError "FILE:LINE: ..." for a step that
    // cannot be carried out (a gauge that is not on the panel, a panel that won't load).
    RunResult run();

    const GliderFlight& flight() const { return flight_; }
    Simulation& simulation() { return simulation_; }

private:
    struct PendingSnapshot {
        std::string name;
        PilotPhase phase;
    };

    void execute(const scenario::Step& step);
    [[noreturn]] void fail(const scenario::Step& step, const std::string& what) const;
    void load_panel(const scenario::Step& step, const std::filesystem::path& file);
    GaugeInstance& gauge_named(const scenario::Step& step, const std::string& name);
    void run_to(int64_t end_ms, std::optional<PilotPhase> until);
    void run_frame();
    void take_snapshot(const std::string& name);
    void sample_chart(const FlightSample& sample);
    // An element of the gauge of a module on the panel, by its name; null when there is none.
    const ElementState* element_of(std::string_view module, std::string_view name) const;

    scenario::Scenario scenario_;
    std::filesystem::path modules_dir_;
    std::filesystem::path out_dir_;
    ProgressReport progress_;
    RunOutputs outputs_;
    int64_t planned_ms_ = 0;

    Simulation simulation_;
    GliderFlight& flight_ = simulation_.add_flight();
    Panel& panel_ = simulation_.panel();
    std::vector<PanelLayout> layouts_;
    std::vector<TracedGauge> gauges_;
    RunPictures pictures_;  // destroyed before the panel unloads the modules it drew
    std::optional<FrameTrace> trace_;
    std::vector<PendingSnapshot> pending_;
    std::vector<ChartSample> chart_;  // one sample a simulated second
    RunResult result_;
};
