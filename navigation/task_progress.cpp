// Counting the points reached and the distance still to fly.
#include "navigation/task_progress.h"

#include "host/flightdata/geodesic.h"

bool TaskProgress::pass(flightdata::GeoPosition place) {
    // Only the next point is tested, so one place moves the task on by at most one point, and the
    // points count in order.
    if (finished() || !in_zone(task_.points[reached_], place)) return false;
    ++reached_;
    return true;
}

double TaskProgress::distance_to_fly_m(flightdata::GeoPosition place) const {
    const std::size_t next = next_index();
    double metres = flightdata::geodesic_inverse(place, task_.points[next].position).distance_m;
    // Once finished, next is the last index, after which no legs follow.
    for (std::size_t leg = next; leg < task_.leg_m.size(); ++leg) metres += task_.leg_m[leg];
    return metres;
}
