// An element's report as JSON, for inspect and the live view: its kind, hidden flag,
// value and the values it shows, each under its own name.
#pragma once

#include <nlohmann/json.hpp>

#include "element_report.h"

// {"type": "needle", "hidden": false, "value": 54, "angle": 262.16}. The value is left out
// before the first update and when it is no number; a shown number that is no number is null.
nlohmann::json element_report_json(const ElementReport& report);
