// What a step needs before it can be carried out, said once for the check, which walks
// the steps without flying, and the player, which carries them out: each gives what is
// wrong, the text of a Problem, or nothing when the step may go ahead.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "host/core/panel/gauge_instance.h"
#include "scenario_panel.h"

namespace scenario {

// A gauge of that name on the panel.
std::optional<std::string> gauge_missing(const ScenarioPanel& panel, const std::string& name);
// A mouse area of the gauge (named name in the scenario) at face point x, y.
std::optional<std::string> mouse_area_missing(const GaugeInstance& gauge, const std::string& name, int x, int y);
// A mouse area of the gauge by that area name (area_names), listing the names it has.
std::optional<std::string> named_area_missing(const GaugeInstance& gauge, const std::string& name,
                                              const std::string& area);
// Where a click or press goes on the gauge: the named area's middle, or x, y when no area
// is named. Call after named_area_missing found nothing wrong.
PIXPOINT face_point(const GaugeInstance& gauge, const std::string& area, int x, int y);
// A snapshot's name not taken before in the scenario (its picture would be overwritten).
std::optional<std::string> snapshot_name_taken(bool taken, const std::string& name);
// No button held, for a press or a click.
std::optional<std::string> button_held_already(bool held);
// A button held, for a drag.
std::optional<std::string> no_button_held(bool held);
// A time not passed: the scenario at now_ms, or later by up to leeway_ms where the
// time is only known that closely.
std::optional<std::string> time_passed(int64_t time_ms, int64_t now_ms, int64_t leeway_ms = 0);

}  // namespace scenario
