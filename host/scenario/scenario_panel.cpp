// Loading a scenario's panel and finding its gauges by the names scenarios use.
#include "scenario_panel.h"

#include "host/core/base/host_error.h"
#include "host/core/panel/panel_config.h"

using namespace scenario;

GaugeInstance* ScenarioPanel::gauge_named(const std::string& name) const {
    for (const TracedGauge& traced : gauges)
        if (traced.module == name || traced.gauge->gauge_name() == name) return const_cast<GaugeInstance*>(traced.gauge);
    return nullptr;
}

std::string ScenarioPanel::module_list() const {
    std::string known;
    for (const TracedGauge& traced : gauges) known += (known.empty() ? "" : ", ") + traced.module;
    return known;
}

namespace {

std::filesystem::path& panels_folder() {
    static std::filesystem::path folder;
    return folder;
}

}  // namespace

void set_panels_folder(const std::filesystem::path& folder) { panels_folder() = folder; }

std::filesystem::path scenario_panel_file(const Scenario& scenario, const std::filesystem::path& named) {
    if (named.is_absolute()) return named;
    const std::filesystem::path beside = scenario.file.parent_path() / named;
    std::error_code error;
    if (std::filesystem::exists(beside, error) || panels_folder().empty() || named.filename() != named) return beside;
    for (const std::filesystem::path& candidate : {panels_folder() / named, panels_folder() / (named.string() + ".cfg")})
        if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    return beside;
}

const Step* panel_step(const Scenario& scenario) {
    for (const Step& step : scenario.steps)
        if (std::holds_alternative<PanelFile>(step.command)) return &step;
    return nullptr;
}

ScenarioPanel load_scenario_panel(const Scenario& scenario, Panel& panel, const std::filesystem::path& modules_dir) {
    const Step* step = panel_step(scenario);
    if (step == nullptr) return {};
    const std::filesystem::path path = scenario_panel_file(scenario, std::get<PanelFile>(step->command).path);
    ScenarioPanel loaded;
    try {
        const PanelConfig config = read_panel_config(path);
        loaded.layouts = load_panel_layout(panel, config, modules_dir);
        // Scenarios name a gauge by its module; the configuration's entries say which is which.
        for (size_t w = 0; w < loaded.layouts.size(); ++w)
            for (size_t g = 0; g < loaded.layouts[w].gauges.size(); ++g)
                loaded.gauges.push_back({config.windows[w].gauges[g].module, loaded.layouts[w].gauges[g].gauge});
    } catch (const HostError& e) {
        throw ScenarioError(Problem{scenario.file, step->line, e.what()});
    }
    return loaded;
}
