/*
 * Builds the task that the navigation program flies and the words that describe it. Every point
 * takes the landing place's elevation, because the log's task points carry none. replay_task_text
 * describes either kind of task: the declared one by its start, turnpoint count and finish, the
 * landing place by its elevation.
 */
#include "replay_task.h"

#include <cstdio>

namespace {

// Copies the log point's name and position and sets the elevation given, which is the same for
// every point of a task.
TaskPoint task_point(const flightdata::IgcTaskPoint& point, double elevation_m) {
    TaskPoint p;
    p.name = point.name;
    p.position = point.position;
    p.elevation_m = elevation_m;
    return p;
}

}  // namespace

// The declared task is used only when the log has one and the caller asks for it, with points in
// the order start, turnpoints, finish; an unnamed task is called "the declared task".
NavigationTask replay_task(const flightdata::IgcLog& log, const ReplayFlight& flight, bool declared_task) {
    const double elevation_m = flight.landing_elevation_m();
    if (log.task && declared_task) {
        std::vector<TaskPoint> points{task_point(log.task->start, elevation_m)};
        for (const flightdata::IgcTaskPoint& turnpoint : log.task->turnpoints) points.push_back(task_point(turnpoint, elevation_m));
        points.push_back(task_point(log.task->finish, elevation_m));
        return make_task(log.task->name.empty() ? "the declared task" : log.task->name, std::move(points));
    }
    // Otherwise the task is a single point: the landing place, turned back from the track's map
    // metres into a geographic position.
    TaskPoint landing;
    landing.name = "the landing place";
    landing.position = flight.track().map().geo_position({flight.landing_m().east, flight.landing_m().north});
    landing.elevation_m = elevation_m;
    return make_task("the landing place", {landing});
}

std::string replay_task_text(const NavigationTask& task, bool declared) {
    char elevation[32];
    std::snprintf(elevation, sizeof elevation, "%.0f m", task.finish().elevation_m);
    if (!declared) return std::string("the landing place, at its elevation ") + elevation;
    // A declared task holds its start and finish besides the turnpoints, so 4 points give "2
    // turnpoints", and 3 points give the singular "1 turnpoint".
    const size_t turnpoints = task.points.size() - 2;
    return "the declared task: start " + task.points.front().name + ", " + std::to_string(turnpoints) +
           (turnpoints == 1 ? " turnpoint" : " turnpoints") + ", finish " + task.finish().name +
           " (its elevation taken as the landing place's, " + elevation + ")";
}
