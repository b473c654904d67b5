// How far along its task the glider is: the points reached, each counted once and in
// order when the glider enters its zone, and the distance still to fly on the WGS84
// ellipsoid: to the next point, then leg by leg to the finish.
#pragma once

#include <cstddef>

#include "navigation/task.h"

class TaskProgress {
public:
    explicit TaskProgress(NavigationTask task) : task_(std::move(task)) {}

    // The glider is at `place`: the next point counts when the place lies in its zone.
    // True when it did.
    bool pass(flightdata::GeoPosition place);

    const NavigationTask& task() const { return task_; }
    std::size_t reached() const { return reached_; }  // points counted, 0 .. the task's size
    bool finished() const { return reached_ == task_.points.size(); }
    // The point flown to: the next to reach, and the finish once every point is reached.
    std::size_t next_index() const { return finished() ? reached_ - 1 : reached_; }
    const TaskPoint& next_point() const { return task_.points[next_index()]; }

    // From `place` to the next point, then along the legs after it [m].
    double distance_to_fly_m(flightdata::GeoPosition place) const;

private:
    NavigationTask task_;
    std::size_t reached_ = 0;
};
