// A scenario checked whole, against its panel, before its first frame: everything that
// would stop it on the way is found at once, each problem "FILE:LINE: what is wrong" (or
// "FILE: ..." for what the whole file lacks), so nothing is flown or written for a
// scenario that cannot be flown.
#pragma once

#include <string>
#include <vector>

#include "host/sim/scenario.h"
#include "scenario_panel.h"

struct ScenarioCheck {
    std::vector<std::string> problems;  // empty when the scenario can be flown
    // What is likely a mistake but flies: a token set or a failure made active that no
    // gauge on the panel reads ("FILE:LINE: warning: ...").
    std::vector<std::string> warnings;
};

ScenarioCheck check_scenario(const scenario::Scenario& scenario, const ScenarioPanel& panel);
