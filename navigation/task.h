// A task as the navigation program flies it: the points from the start to the finish,
// each with the zone the glider must enter for it to count. A task comes from a .cup
// file's task (its ObsZone lines, else the default cylinder), a single waypoint of a
// .cup file, or a goal given as "LAT,LON,ELEVATION"; the last two are a task of one
// point, the finish.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/flightdata/cup_file.h"
#include "host/flightdata/geo_position.h"

// A point's zone when the task gives none: a cylinder of this radius about it.
constexpr double DEFAULT_ZONE_RADIUS_M = 500.0;

// Where a zone's sector points, as the .cup file's ObsZone "Style" numbers them.
enum class ZoneDirection { Fixed, Symmetrical, ToNext, ToPrevious, ToStart };

// A sector of radius_m and half-angle half_angle_deg about its axis (180: a cylinder),
// with an optional inner cylinder or sector (radius 0: none). A line across the point
// counts as the half-disc beyond it.
struct TaskZone {
    double radius_m = DEFAULT_ZONE_RADIUS_M;
    double half_angle_deg = 180.0;
    double inner_radius_m = 0.0;
    double inner_half_angle_deg = 180.0;
    ZoneDirection direction = ZoneDirection::Symmetrical;
    double fixed_axis_deg = 0.0;  // the axis of a Fixed zone
};

struct TaskPoint {
    std::string name;
    flightdata::GeoPosition position;
    double elevation_m = 0.0;
    TaskZone zone;
    // Worked out once the task is whole: the bearing from the point into its sector.
    double axis_deg = 0.0;
};

struct NavigationTask {
    std::string name;              // for the status line: the task's or the waypoint's
    std::vector<TaskPoint> points;  // start first, finish last; never empty
    std::vector<double> leg_m;      // leg_m[i]: from points[i] to points[i + 1] on the ellipsoid

    const TaskPoint& finish() const { return points.back(); }
};

// The task of the points given, its legs and zones' axes worked out. `points` must not
// be empty.
NavigationTask make_task(std::string name, std::vector<TaskPoint> points);

// Whether a place lies inside a point's zone.
bool in_zone(const TaskPoint& point, flightdata::GeoPosition place);

// A .cup task: the points between its takeoff and landing, with its zones. Throws
// std::runtime_error for a task without such points or a finish without an elevation.
NavigationTask task_from_cup(const flightdata::CupTask& task, const std::filesystem::path& file);

// One .cup waypoint as the finish of a task of one point. Throws std::runtime_error when
// it has no elevation.
NavigationTask task_to_waypoint(const flightdata::CupWaypoint& waypoint, const std::filesystem::path& file);

// "LAT,LON,ELEVATION" in degrees (north, east positive) and metres ("52.1,5.9,150"; the
// elevation may end in "m" or "ft"), or what is wrong with it.
struct GoalReading {
    std::optional<NavigationTask> task;
    std::string problem;
};
GoalReading task_to_goal_text(std::string_view text);
