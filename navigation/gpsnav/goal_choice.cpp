// Finding the goal the command line names.
#include "navigation/gpsnav/goal_choice.h"

#include <stdexcept>

#include "host/flightdata/cup_file.h"
#include "host/flightdata/nearest_names.h"

namespace {

std::string listed(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + ("\"" + name + "\"");
    return text;
}

std::string not_found(const std::string& file, const char* kind, const std::string& name, const std::vector<std::string>& names) {
    std::string text = file + " holds no " + kind + " \"" + name + "\"";
    if (names.empty()) return text + " (it holds none)";
    return text + "; nearest: " + listed(flightdata::nearest_names(name, names));
}

}  // namespace

NavigationTask choose_task(const GoalChoice& choice) {
    const int chosen = int(!choice.waypoint.empty()) + int(!choice.task.empty()) + int(!choice.goal.empty());
    if (chosen != 1)
        throw std::runtime_error(std::string(chosen == 0 ? "say where to fly: " : "choose one goal: ") +
                                 "--goal LAT,LON,ELEVATION, or --cup FILE with --waypoint NAME or --task NAME");
    if (!choice.goal.empty()) {
        if (!choice.cup_file.empty()) throw std::runtime_error("--goal takes no --cup file");
        GoalReading reading = task_to_goal_text(choice.goal);
        if (!reading.task) throw std::runtime_error("--goal: " + reading.problem);
        return std::move(*reading.task);
    }
    if (choice.cup_file.empty())
        throw std::runtime_error(std::string(choice.task.empty() ? "--waypoint" : "--task") + " needs the .cup file that holds it: --cup FILE");
    const flightdata::CupFile file = flightdata::load_cup_file(choice.cup_file);  // FileError names every problem
    if (!choice.waypoint.empty()) {
        const flightdata::CupWaypoint* waypoint = file.waypoint(choice.waypoint);
        if (waypoint == nullptr) throw std::runtime_error(not_found(choice.cup_file, "waypoint", choice.waypoint, file.waypoint_names()));
        return task_to_waypoint(*waypoint, choice.cup_file);
    }
    const flightdata::CupTask* task = file.task(choice.task);
    if (task == nullptr) {
        std::vector<std::string> names;
        for (const flightdata::CupTask& t : file.tasks) names.push_back(t.description);
        throw std::runtime_error(not_found(choice.cup_file, "task", choice.task, names));
    }
    return task_from_cup(*task, choice.cup_file);
}
