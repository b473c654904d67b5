// The task gpsnav flies, from its command line: a waypoint or a task of a .cup file, or a
// goal given as LAT,LON,ELEVATION.
#pragma once

#include <string>

#include "navigation/task.h"

struct GoalChoice {
    std::string cup_file;
    std::string waypoint;  // with cup_file
    std::string task;      // with cup_file
    std::string goal;      // LAT,LON,ELEVATION
};

// The task chosen, or throws std::runtime_error with what is wrong: a file that cannot
// be read (FILE:LINE: for each problem), a name it lacks (with the nearest it holds), a
// choice missing or made twice.
NavigationTask choose_task(const GoalChoice& choice);
