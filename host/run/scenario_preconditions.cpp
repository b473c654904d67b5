// The preconditions of the panel, mouse and time commands, with what a failed one says.
#include "scenario_preconditions.h"

#include "run_clock_text.h"

namespace scenario {

std::optional<std::string> gauge_missing(const ScenarioPanel& panel, const std::string& name) {
    if (panel.gauge_named(name) != nullptr) return std::nullopt;
    return "no gauge \"" + name + "\" on the panel" +
           (panel.loaded() ? " (it has " + panel.module_list() + ")" : " (no panel loaded)");
}

std::optional<std::string> mouse_area_missing(const GaugeInstance& gauge, const std::string& name, int x, int y) {
    if (gauge.mouse().hit({x, y}) != nullptr) return std::nullopt;
    return name + " has no mouse area at " + std::to_string(x) + "," + std::to_string(y);
}

std::optional<std::string> button_held_already(bool held) {
    if (!held) return std::nullopt;
    return "a button is held already: release it first";
}

std::optional<std::string> no_button_held(bool held) {
    if (held) return std::nullopt;
    return "drag needs a button held: press first";
}

std::optional<std::string> time_passed(int64_t time_ms, int64_t now_ms, int64_t leeway_ms) {
    if (time_ms + leeway_ms >= now_ms) return std::nullopt;
    return "that time has passed: the scenario is at " + clock_text(now_ms) + " or later by then";
}

}  // namespace scenario
