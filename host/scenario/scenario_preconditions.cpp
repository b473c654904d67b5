// The preconditions of the panel, mouse and time commands, with what a failed one says.
#include "scenario_preconditions.h"

#include "host/reading/area_names.h"
#include "host/run/run_clock_text.h"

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

std::optional<std::string> named_area_missing(const GaugeInstance& gauge, const std::string& name,
                                              const std::string& area) {
    if (area.empty() || named_area_point(gauge, area)) return std::nullopt;
    return name + " has no mouse area \"" + area + "\"; its areas are " + area_names_of(gauge.module().name()) +
           " (scenarios/README.md lists every gauge's)";
}

PIXPOINT face_point(const GaugeInstance& gauge, const std::string& area, int x, int y) {
    if (area.empty()) return PIXPOINT{x, y};
    return named_area_point(gauge, area).value_or(PIXPOINT{x, y});
}

std::optional<std::string> snapshot_name_taken(bool taken, const std::string& name) {
    if (!taken) return std::nullopt;
    return "a snapshot named \"" + name + "\" is taken already: the second would overwrite " + name +
           ".png; give it another name";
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
