// What the live page's sound follows, read off the panel as the pilot sees it: the
// variometer needle's climb rate and the flight computer's PULL/PUSH bars.
#pragma once

#include <nlohmann/json.hpp>

#include "host/core/panel/panel_layout.h"

// {"vario_ms": 1.2, "speed_command_bars": -2}. vario_ms is the climb rate the needle points
// to on its dial, m/s (the needle's turn limit and the dial's ends included); null without
// a variometer or before its first update. speed_command_bars is -4 to -1 for PULL, 0 for
// the centre mark, 1 to 4 for PUSH; null while the command is blank, hidden or not on the panel.
nlohmann::json sound_reading_json(const PanelLayout& layout);
