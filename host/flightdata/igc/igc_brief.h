// What `panel igc` prints of a log: date, pilot, glider, recorder, fixes and their
// spacing, takeoff and landing, the task, the extensions.
#pragma once

#include <string>

#include "igc_log.h"

namespace flightdata {

// The log in brief, lines of text each ending in "\n".
std::string igc_brief_text(const IgcLog& log);

}  // namespace flightdata
