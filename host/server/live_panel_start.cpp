// A panel configuration's first window, loaded for the live view.
#include "live_panel_start.h"

#include "frame/simulator_tokens.h"
#include "host/core/base/host_error.h"
#include "host/core/panel/panel_config.h"

PanelLayout start_panel_alone(const std::filesystem::path& panel_config, Simulation& simulation,
                              const std::filesystem::path& modules_dir) {
    const PanelConfig config = read_panel_config(panel_config);
    // The page starts in the units the panel's gauges are made for.
    if (config.units) simulation.aircraft().set(TOKEN_UNITS_OF_MEASURE, double(*config.units));
    auto layouts = load_panel_layout(simulation.panel(), config, modules_dir);
    if (layouts.empty()) throw HostError(panel_config.string() + ": no window to show");
    return layouts.front();
}
