// A scenario's start: its panel loaded and checked, then its flight set up and its player made.
#include "scenario_start.h"

#include <utility>

#include "scenario_check.h"

using namespace scenario;

CheckedScenario check_scenario_on(const Scenario& scenario, Simulation& simulation,
                                  const std::filesystem::path& modules_dir) {
    CheckedScenario checked{load_scenario_panel(scenario, simulation.panel(), modules_dir), {}};
    ScenarioCheck check = check_scenario(scenario, checked.panel);
    if (!check.problems.empty()) throw ScenarioError(std::move(check.problems));
    checked.warnings = std::move(check.warnings);
    return checked;
}

ScenarioPlayer start_scenario(const Scenario& scenario, Simulation& simulation, const ScenarioPanel& panel,
                              ScenarioPlayer::SnapshotRequest snapshot, bool sample_required_altitude) {
    GliderFlight& flight = simulation.flight() != nullptr ? *simulation.flight() : simulation.add_flight();
    flight.sample_required_altitude = sample_required_altitude;
    flight.navigation.mode = navigation_before_first_frame(scenario, flight.navigation.mode);
    flight.step_to(simulation.clock().now_ms());
    return ScenarioPlayer(scenario, simulation, panel, std::move(snapshot));
}
