// A replay of a log through the build's glider panel with nothing written or drawn, as
// the replay's tests and its bench fly it. Needs the build's PANELS_DIR and
// GAUGE_MODULE_DIR.
#pragma once

#include <filesystem>

#include "host/replay/replay_playback.h"

inline ReplayOptions quiet_replay(const std::filesystem::path& log) {
    ReplayOptions options;
    options.log_file = log;
    options.panel_file = std::filesystem::path(PANELS_DIR) / "glider.cfg";
    options.modules_dir = GAUGE_MODULE_DIR;
    options.trace = false;
    options.pictures = false;
    return options;
}
