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

const Step* panel_step(const Scenario& scenario) {
    for (const Step& step : scenario.steps)
        if (std::holds_alternative<PanelFile>(step.command)) return &step;
    return nullptr;
}

ScenarioPanel load_scenario_panel(const Scenario& scenario, Panel& panel, const std::filesystem::path& modules_dir) {
    const Step* step = panel_step(scenario);
    if (step == nullptr) return {};
    const std::filesystem::path& file = std::get<PanelFile>(step->command).path;
    const std::filesystem::path path = file.is_absolute() ? file : scenario.file.parent_path() / file;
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
