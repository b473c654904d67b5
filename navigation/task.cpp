// Building a task from a .cup file or a goal, and whether a place is in a point's zone.
#include "navigation/task.h"

#include <cmath>
#include <stdexcept>

#include "host/flightdata/cup_fields.h"
#include "host/flightdata/decimal_field.h"
#include "host/flightdata/file_problem.h"
#include "host/flightdata/geodesic.h"

namespace {

using flightdata::GeoPosition;

// The angle between two bearings, [0, 180].
double bearing_difference_deg(double a_deg, double b_deg) {
    const double d = std::fabs(flightdata::normalized_bearing_deg(a_deg - b_deg));
    // Folding past 180 takes the shorter way round: bearings 350 and 10 differ by 340, which folds
    // to 20.
    return d > 180.0 ? 360.0 - d : d;
}

double bearing_deg(GeoPosition from, GeoPosition to) { return flightdata::geodesic_inverse(from, to).initial_bearing_deg; }

// The bearing from point i into its sector: away from the point the style names.
double zone_axis_deg(const std::vector<TaskPoint>& points, std::size_t i) {
    const TaskPoint& point = points[i];
    const bool has_previous = i > 0, has_next = i + 1 < points.size();
    // The sector opens on the side opposite the other point: with that point due east (90), the
    // axis is 270, so the sector lies to the west.
    auto away_from = [&](const TaskPoint& other) { return flightdata::normalized_bearing_deg(bearing_deg(point.position, other.position) + 180.0); };
    switch (point.zone.direction) {
        case ZoneDirection::Fixed: return flightdata::normalized_bearing_deg(point.zone.fixed_axis_deg);
        case ZoneDirection::ToNext: if (has_next) return away_from(points[i + 1]); break;
        case ZoneDirection::ToPrevious: if (has_previous) return away_from(points[i - 1]); break;
        // Each style falls through to the bisector when the point it faces away from is missing:
        // ToNext at the last point, ToPrevious and ToStart at the first.
        case ZoneDirection::ToStart: if (i > 0) return away_from(points.front()); break;
        case ZoneDirection::Symmetrical: break;
    }
    // Symmetrical, or a style without the point it needs: the outer bisector of the legs.
    if (has_previous && has_next) {
        const double to_previous = bearing_deg(point.position, points[i - 1].position);
        const double to_next = bearing_deg(point.position, points[i + 1].position);
        // Half the turn from one leg to the other, clockwise; past 180 degrees that half
        // already points outside the legs.
        const double turn_deg = flightdata::normalized_bearing_deg(to_next - to_previous);
        const double bisector_deg = to_previous + turn_deg / 2.0;
        // Example: with the previous point due west (270) and the next due north (0), the turn is
        // 90 and the bisector 315 lies between the legs, so it is turned round to 135, out of the
        // corner.
        return flightdata::normalized_bearing_deg(turn_deg <= 180.0 ? bisector_deg + 180.0 : bisector_deg);
    }
    if (has_previous) return away_from(points[i - 1]);
    if (has_next) return away_from(points[i + 1]);
    // A lone point has no leg to go by; its axis of 0 only matters for a sector narrower than 180.
    return 0.0;
}

TaskZone zone_of(const flightdata::CupObservationZone* cup) {
    TaskZone zone;
    // Without an ObsZone the default cylinder stands.
    if (cup == nullptr) return zone;
    // A missing or non-positive R1 keeps the default radius, while R2 is taken as given, so an R2
    // of 0 leaves no inner zone.
    if (cup->r1_m && *cup->r1_m > 0.0) zone.radius_m = *cup->r1_m;
    // Angles are taken as magnitudes and capped at 180, a full cylinder; a line below overrides A1
    // whatever it says.
    if (cup->a1_deg) zone.half_angle_deg = std::fmin(std::fabs(*cup->a1_deg), 180.0);
    if (cup->r2_m) zone.inner_radius_m = *cup->r2_m;
    if (cup->a2_deg) zone.inner_half_angle_deg = std::fmin(std::fabs(*cup->a2_deg), 180.0);
    if (cup->line) zone.half_angle_deg = 90.0;  // a line: the half-disc beyond it
    // A missing Style and any number not listed both give a symmetrical zone.
    switch (cup->style.value_or(flightdata::CUP_ZONE_SYMMETRICAL)) {
        case flightdata::CUP_ZONE_FIXED: zone.direction = ZoneDirection::Fixed; break;
        case flightdata::CUP_ZONE_TO_NEXT: zone.direction = ZoneDirection::ToNext; break;
        case flightdata::CUP_ZONE_TO_PREVIOUS: zone.direction = ZoneDirection::ToPrevious; break;
        case flightdata::CUP_ZONE_TO_START: zone.direction = ZoneDirection::ToStart; break;
        default: zone.direction = ZoneDirection::Symmetrical; break;
    }
    zone.fixed_axis_deg = cup->a12_deg.value_or(0.0);
    return zone;
}

TaskPoint point_of(const flightdata::CupWaypoint& waypoint) {
    TaskPoint point;
    point.name = waypoint.name;
    point.position = waypoint.position;
    // A missing elevation becomes 0 here; only the finish is checked for one, by need_elevation.
    point.elevation_m = waypoint.elevation_m.value_or(0.0);
    return point;
}

// Only the finish needs an elevation, since the file carries only the goal's; other points may
// keep the 0 from point_of.
void need_elevation(const flightdata::CupWaypoint& finish, const std::filesystem::path& file) {
    if (finish.elevation_m) return;
    throw std::runtime_error(flightdata::message({file, finish.line,
                                                  "waypoint " + flightdata::in_quotes(finish.name) +
                                                      " has no elevation: the flight computer needs the goal's"}));
}

}  // namespace

NavigationTask make_task(std::string name, std::vector<TaskPoint> points) {
    if (points.empty()) throw std::logic_error("a task needs a point");
    NavigationTask task;
    task.name = std::move(name);
    // Each axis reads its neighbours' positions, so all axes are worked out before the points are
    // moved into the task.
    for (std::size_t i = 0; i < points.size(); ++i) points[i].axis_deg = zone_axis_deg(points, i);
    // n points give n - 1 legs; a task of one point has none.
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        task.leg_m.push_back(flightdata::geodesic_inverse(points[i].position, points[i + 1].position).distance_m);
    task.points = std::move(points);
    return task;
}

bool in_zone(const TaskPoint& point, GeoPosition place) {
    const flightdata::GeodesicLine line = flightdata::geodesic_inverse(point.position, place);
    // At the point itself every direction is in.
    const double off_axis_deg = line.distance_m < 1e-3 ? 0.0 : bearing_difference_deg(line.initial_bearing_deg, point.axis_deg);
    const TaskZone& zone = point.zone;
    // Example: radius 500, half-angle 45, axis 90: a place 300 m off at bearing 120 is 30 off the
    // axis and in; at bearing 270 it is 180 off and needs an inner zone to count.
    if (line.distance_m <= zone.radius_m && off_axis_deg <= zone.half_angle_deg) return true;
    return line.distance_m <= zone.inner_radius_m && off_axis_deg <= zone.inner_half_angle_deg;
}

NavigationTask task_from_cup(const flightdata::CupTask& task, const std::filesystem::path& file) {
    const std::string name = task.description.empty() ? "(unnamed task)" : task.description;
    // Takeoff first and landing last; the task is flown over the points between.
    if (task.points.size() < 3)
        throw std::runtime_error(flightdata::message({file, task.line, "task " + flightdata::in_quotes(name) +
                                                                           " has no point between its takeoff and landing"}));
    std::vector<TaskPoint> points;
    for (std::size_t i = 1; i + 1 < task.points.size(); ++i) {
        TaskPoint point = point_of(task.points[i]);
        // Zones are numbered from the first point flown, so .cup point i takes zone i - 1.
        point.zone = zone_of(task.zone(static_cast<int>(i - 1)));
        points.push_back(std::move(point));
    }
    // size - 2 is the last point before the landing, the finish of the points kept.
    need_elevation(task.points[task.points.size() - 2], file);
    return make_task(name, std::move(points));
}

NavigationTask task_to_waypoint(const flightdata::CupWaypoint& waypoint, const std::filesystem::path& file) {
    need_elevation(waypoint, file);
    return make_task(waypoint.name, {point_of(waypoint)});
}

GoalReading task_to_goal_text(std::string_view text) {
    std::vector<std::string_view> fields;
    // Splits at every comma and keeps empty fields: "52,5," gives three fields, the last empty.
    for (std::size_t start = 0;;) {
        const std::size_t comma = text.find(',', start);
        fields.push_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    if (fields.size() != 3) return {std::nullopt, "a goal is LAT,LON,ELEVATION (\"52.06,5.92,150\"), not \"" + std::string(text) + "\""};
    std::optional<double> latitude, longitude, elevation;
    // A read that succeeds but leaves no value is refused as well.
    if (!flightdata::read_decimal_field(fields[0], latitude) || !latitude)
        return {std::nullopt, "the goal's latitude \"" + std::string(fields[0]) + "\" is no number of degrees"};
    if (!flightdata::read_decimal_field(fields[1], longitude) || !longitude)
        return {std::nullopt, "the goal's longitude \"" + std::string(fields[1]) + "\" is no number of degrees"};
    if (!flightdata::read_cup_length(fields[2], elevation) || !elevation)
        return {std::nullopt, "the goal's elevation \"" + std::string(fields[2]) + "\" is no height (150, 150m, 492ft)"};
    const GeoPosition position{.latitude_deg = *latitude, .longitude_deg = *longitude};
    // Ranges are checked only once all three fields read as numbers.
    if (std::optional<std::string> problem = flightdata::geo_position_problem(position))
        return {std::nullopt, "the goal's " + *problem};
    TaskPoint point;
    point.name = "goal";
    point.position = position;
    point.elevation_m = *elevation;
    return {make_task("goal", {point}), ""};
}
