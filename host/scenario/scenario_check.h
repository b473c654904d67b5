// A scenario checked whole, against its panel, before its first frame: everything that
// would stop it on the way is found at once, each a Problem of its line (or of the whole
// file), so nothing is flown or written for a scenario that cannot be flown.
#pragma once

#include <filesystem>
#include <vector>

#include "scenario.h"
#include "scenario_panel.h"

struct ScenarioCheck {
    std::vector<scenario::Problem> problems;  // empty when the scenario can be flown
    // What is likely a mistake but flies: a token set or a failure made active that no
    // gauge on the panel reads (their text begins "warning: ").
    std::vector<scenario::Problem> warnings;
};

ScenarioCheck check_scenario(const scenario::Scenario& scenario, const ScenarioPanel& panel);

// Reads a scenario file. When some of its lines cannot be read, the lines that can are
// checked against their panel too (modules from modules_dir), and one ScenarioError lists
// every problem of both kinds in the order of the lines.
scenario::Scenario read_whole_scenario(const std::filesystem::path& file, const std::filesystem::path& modules_dir);
