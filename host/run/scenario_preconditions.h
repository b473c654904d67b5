// What a step needs before it can be carried out, said once for the check, which walks
// the steps without flying, and the player, which carries them out: each gives what is
// wrong, the text of a Problem, or nothing when the step may go ahead.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "host/core/gauge_instance.h"
#include "scenario_panel.h"

namespace scenario {

// A gauge of that name on the panel.
std::optional<std::string> gauge_missing(const ScenarioPanel& panel, const std::string& name);
// A mouse area of the gauge (named name in the scenario) at face point x, y.
std::optional<std::string> mouse_area_missing(const GaugeInstance& gauge, const std::string& name, int x, int y);
// No button held, for a press or a click.
std::optional<std::string> button_held_already(bool held);
// A button held, for a drag.
std::optional<std::string> no_button_held(bool held);
// A time not passed: the scenario at now_ms, or later by up to leeway_ms where the
// time is only known that closely.
std::optional<std::string> time_passed(int64_t time_ms, int64_t now_ms, int64_t leeway_ms = 0);

}  // namespace scenario
