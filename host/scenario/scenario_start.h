// How a scenario starts on a simulation, for the scenario runner and the live view alike:
// its panel loaded and the whole scenario checked against it before anything flies, then
// the glider flight set up as the scenario leaves it before its first frame and a player
// at its first step.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "host/run/simulation.h"
#include "scenario.h"
#include "scenario_panel.h"
#include "scenario_player.h"

// A scenario's panel, loaded and checked against the whole scenario.
struct CheckedScenario {
    ScenarioPanel panel;
    // What the check found likely wrong but flyable (their text begins "warning: ").
    std::vector<scenario::Problem> warnings;
};

// Loads the scenario's panel into the simulation's, its modules from modules_dir, and
// checks the whole scenario against it, flying and writing nothing. Throws
// scenario::ScenarioError with every problem found ("FILE:LINE: ...": a panel that won't
// load, a gauge not on it, no goal for the pilot ...).
CheckedScenario check_scenario_on(const scenario::Scenario& scenario, Simulation& simulation,
                                  const std::filesystem::path& modules_dir);

// Sets the simulation's glider flight up (adding it when it has none) as the scenario
// leaves it before its first frame, takes the flight's first step, which only records
// the time, and returns a player at the scenario's first step. Whether the flight's
// samples work out the required altitude is the caller's: only the trace shows it. The
// player keeps references to the scenario, the simulation and the panel.
ScenarioPlayer start_scenario(const scenario::Scenario& scenario, Simulation& simulation, const ScenarioPanel& panel,
                              ScenarioPlayer::SnapshotRequest snapshot, bool sample_required_altitude);
