// The live view of a panel alone, without a scenario: held still, only the page's
// controls move it.
#pragma once

#include <filesystem>

#include "host/core/panel/panel_layout.h"
#include "host/run/simulation.h"

// Loads the panel configuration's first window into the simulation's panel, its modules
// from modules_dir, in the units the panel's gauges are made for, and returns it. Throws
// HostError naming the configuration when it has no window.
PanelLayout start_panel_alone(const std::filesystem::path& panel_config, Simulation& simulation,
                              const std::filesystem::path& modules_dir);
