// The panel a scenario flies: loaded from the configuration its "panel" line names (a path
// relative to the scenario file, or a panel beside the program by its bare name), with each gauge known by its module, as scenarios name
// them, or by its gauge name.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "host/core/panel/panel.h"
#include "host/core/panel/panel_layout.h"
#include "host/run/frame_trace.h"
#include "scenario.h"

struct ScenarioPanel {
    std::vector<PanelLayout> layouts;
    std::vector<TracedGauge> gauges;  // in the configuration's order

    bool loaded() const { return !layouts.empty(); }
    // The gauge a scenario names, or null.
    GaugeInstance* gauge_named(const std::string& name) const;
    // "QT.TR-010, QT.SM-008, ..." for messages.
    std::string module_list() const;
};

// Where a "panel" line's bare name ("glider") is found when no file beside the scenario
// has it: FOLDER/NAME or FOLDER/NAME.cfg, as the command line finds one. Empty: nowhere.
void set_panels_folder(const std::filesystem::path& folder);

// The file a "panel" line names: a path relative to the scenario file, or a bare name of
// the panels folder.
std::filesystem::path scenario_panel_file(const scenario::Scenario& scenario, const std::filesystem::path& named);

// The scenario's first "panel" line, or null when it has none.
const scenario::Step* panel_step(const scenario::Scenario& scenario);

// Loads the panel of the scenario's first "panel" line into panel, its modules from
// modules_dir. Throws ScenarioError, the problem of the "panel" line, when the
// configuration or a module cannot be loaded.
ScenarioPanel load_scenario_panel(const scenario::Scenario& scenario, Panel& panel,
                                  const std::filesystem::path& modules_dir);
