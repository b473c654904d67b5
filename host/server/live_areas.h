// The mouse areas of a panel's gauges as the page draws and explains them.
#pragma once

#include <nlohmann/json.hpp>

#include "host/core/panel/panel_layout.h"

// Every gauge's mouse areas in panel pixels, in the gauge's order, each with its module,
// gauge, index, box [x, y, width, height], cursor, what it is for (told from its cursor
// and mouse flags), the tooltip text the gauge declares and its help id.
nlohmann::json mouse_areas_json(const PanelLayout& layout);
