// The task a replay's navigation program flies: the log's declared task (its C records:
// start, turnpoints, finish, each a cylinder of the navigation's default radius, as the
// records carry no zones), or else the place the glider landed. The records carry no
// elevations either, so the finish is taken to lie as high as the landing place, which
// is where a task ends when the pilot gets home.
#pragma once

#include <string>

#include "host/flightdata/igc/igc_log.h"
#include "navigation/task.h"
#include "replay_flight.h"

// declared_task false: the landing place though the log declares a task.
NavigationTask replay_task(const flightdata::IgcLog& log, const ReplayFlight& flight, bool declared_task);

// The task in words, for the summary: "the declared task: start A, 2 turnpoints, finish B".
std::string replay_task_text(const NavigationTask& task, bool declared);
