// Tasks from .cup files and goals, their zones, and the points reached in order.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "host/flightdata/geodesic.h"
#include "navigation/task.h"
#include "navigation/task_progress.h"

namespace {

using flightdata::GeoPosition;

const GeoPosition TERLET{.latitude_deg = 52.0572, .longitude_deg = 5.9239};

GeoPosition place(GeoPosition from, double bearing_deg, double metres) {
    return flightdata::geodesic_direct(from, bearing_deg, metres).position;
}

TaskPoint point_at(std::string name, GeoPosition position, TaskZone zone = {}) {
    TaskPoint point;
    point.name = std::move(name);
    point.position = position;
    point.zone = zone;
    return point;
}

// A start at Terlet, a turnpoint 20 km north, a finish 20 km east of that.
NavigationTask triangle(TaskZone turn_zone) {
    const GeoPosition turn = place(TERLET, 0.0, 20000.0);
    return make_task("triangle", {point_at("start", TERLET), point_at("turn", turn, turn_zone),
                                  point_at("finish", place(turn, 90.0, 20000.0))});
}

TEST(TaskZone, PlacesInAndOutOfEachKindOfZone) {
    TaskZone sector;  // the 90-degree sector of the field, 3 km, pointing away from the legs
    sector.radius_m = 3000.0;
    sector.half_angle_deg = 45.0;
    TaskZone keyhole = sector;
    keyhole.radius_m = 10000.0;
    keyhole.inner_radius_m = 500.0;
    TaskZone fixed = sector;
    fixed.direction = ZoneDirection::Fixed;
    fixed.fixed_axis_deg = 180.0;
    TaskZone line;  // a line across: the half-disc beyond it, seen from the previous point
    line.half_angle_deg = 90.0;
    line.direction = ZoneDirection::ToPrevious;
    struct Case {
        const char* what;
        TaskZone zone;
        std::size_t point;
        double bearing_deg, metres;
        bool in;
    };
    // At the turn the legs come from the south and leave to the east: the sector's axis
    // points north-west (315). The finish's line half-disc points east, away from the turn.
    const std::vector<Case> cases{
        {"default cylinder, inside its edge", {}, 1, 200.0, 499.0, true},
        {"default cylinder, outside its edge", {}, 1, 200.0, 501.0, false},
        {"sector on its axis", sector, 1, 315.0, 2900.0, true},
        {"sector at its edge angle", sector, 1, 271.0, 2900.0, true},
        {"sector past its angle", sector, 1, 260.0, 1000.0, false},
        {"sector past its radius", sector, 1, 315.0, 3100.0, false},
        {"keyhole's inner cylinder, behind the sector", keyhole, 1, 135.0, 400.0, true},
        {"keyhole's sector, far out", keyhole, 1, 320.0, 9000.0, true},
        {"keyhole, behind and outside the cylinder", keyhole, 1, 135.0, 600.0, false},
        {"fixed sector, south", fixed, 1, 180.0, 1000.0, true},
        {"fixed sector, north", fixed, 1, 0.0, 1000.0, false},
        {"finish line, beyond it", line, 2, 80.0, 400.0, true},
        {"finish line, before it", line, 2, 260.0, 400.0, false},
    };
    for (const Case& c : cases) {
        NavigationTask task = c.point == 1 ? triangle(c.zone) : triangle({});
        if (c.point == 2) task = make_task("t", {task.points[0], task.points[1], point_at("finish", task.points[2].position, c.zone)});
        const TaskPoint& point = task.points[c.point];
        EXPECT_EQ(in_zone(point, place(point.position, c.bearing_deg, c.metres)), c.in) << c.what;
    }
}

TEST(TaskProgress, PointsCountOnceAndInOrder) {
    TaskProgress progress(triangle({}));
    const NavigationTask& task = progress.task();
    const GeoPosition turn = task.points[1].position, finish = task.points[2].position;
    // Over the turnpoint before the start: nothing counts until the start is reached.
    EXPECT_FALSE(progress.pass(turn));
    EXPECT_EQ(progress.reached(), 0u);
    EXPECT_TRUE(progress.pass(TERLET));
    EXPECT_FALSE(progress.pass(TERLET));  // the start again counts no more
    EXPECT_FALSE(progress.pass(finish));  // the finish before the turn
    EXPECT_EQ(progress.next_point().name, "turn");
    // Half way up the first leg: 10 km to the turn, then the 20 km leg.
    const GeoPosition halfway = place(TERLET, 0.0, 10000.0);
    EXPECT_NEAR(progress.distance_to_fly_m(halfway), 10000.0 + task.leg_m[1], 0.01);
    EXPECT_TRUE(progress.pass(turn));
    EXPECT_TRUE(progress.pass(place(finish, 0.0, 100.0)));
    EXPECT_TRUE(progress.finished());
    // Past the finish the distance is to the finish itself.
    EXPECT_EQ(progress.next_point().name, "finish");
    EXPECT_NEAR(progress.distance_to_fly_m(place(finish, 90.0, 2000.0)), 2000.0, 0.01);
}

const char* const CUP_FILE =
    "name,code,country,lat,lon,elev,style,rwdir,rwlen,freq,desc\r\n"
    "\"Terlet\",TER,NL,5203.432N,00555.434E,84.0m,5,,,,\r\n"
    "\"Deelen, Noord\",DEE,NL,5204.000N,00552.000E,,1,,,,\r\n"
    "\"Apeldoorn\",APE,NL,5212.000N,00557.000E,300ft,1,,,,\r\n"
    "\"Nowhere\",NOW,NL,5210.000N,00550.000E,,1,,,,\r\n"
    "-----Related Tasks-----\r\n"
    "\"Round\",\"Terlet\",\"Terlet\",\"Deelen, Noord\",\"Apeldoorn\",\"Terlet\",\"Terlet\"\r\n"
    "ObsZone=1,Style=1,R1=3000m,A1=45\r\n"
    "\"Open end\",\"Terlet\",\"Terlet\",\"Nowhere\",\"Terlet\",\"Terlet\"\r\n"
    "\"Short\",\"Terlet\",\"Terlet\"\r\n";

TEST(TaskFromCup, PointsZonesAndElevations) {
    const flightdata::CupReading reading = flightdata::parse_cup(CUP_FILE, "club.cup");
    ASSERT_TRUE(reading.problems.empty()) << flightdata::message(reading.problems.front());
    const NavigationTask round = task_from_cup(*reading.file.task("Round"), "club.cup");
    ASSERT_EQ(round.points.size(), 4u);  // start, two turnpoints, finish: not the takeoff and landing
    EXPECT_EQ(round.points[1].name, "Deelen, Noord");
    EXPECT_EQ(round.points[1].zone.radius_m, 3000.0);
    EXPECT_EQ(round.points[1].zone.half_angle_deg, 45.0);
    EXPECT_EQ(round.points[2].zone.radius_m, DEFAULT_ZONE_RADIUS_M);
    EXPECT_EQ(round.points[2].zone.half_angle_deg, 180.0);
    EXPECT_DOUBLE_EQ(round.finish().elevation_m, 84.0);
    EXPECT_EQ(round.leg_m.size(), 3u);

    // A waypoint in feet as a goal; one without an elevation refused where the file has it.
    EXPECT_NEAR(task_to_waypoint(*reading.file.waypoint("Apeldoorn"), "club.cup").finish().elevation_m, 91.44, 1e-9);
    const auto refusal = [&](auto make) {
        try {
            make();
        } catch (const std::runtime_error& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(refusal([&] { task_to_waypoint(*reading.file.waypoint("Nowhere"), "club.cup"); }),
              "club.cup:5: waypoint \"Nowhere\" has no elevation: the flight computer needs the goal's");
    // The finish is what needs an elevation: a turnpoint without one is flown.
    EXPECT_EQ(task_from_cup(*reading.file.task("Open end"), "club.cup").points.size(), 3u);
    EXPECT_EQ(refusal([&] { task_from_cup(*reading.file.task("Short"), "club.cup"); }),
              "club.cup:10: task \"Short\" has no point between its takeoff and landing");
}

TEST(TaskFromGoal, TextReadOrRefused) {
    struct Case {
        const char* text;
        double latitude_deg, longitude_deg, elevation_m;
        const char* problem;  // empty: read
    };
    const std::vector<Case> cases{
        {"52.06,5.92,150", 52.06, 5.92, 150.0, ""},
        {"-33.5,-70.25,492ft", -33.5, -70.25, 149.9616, ""},
        {"52.06,5.92", 0, 0, 0, "a goal is LAT,LON,ELEVATION (\"52.06,5.92,150\"), not \"52.06,5.92\""},
        {"52.06,east,150", 0, 0, 0, "the goal's longitude \"east\" is no number of degrees"},
        {"91,5.92,150", 0, 0, 0, "the goal's latitude 91 is not within -90..90"},
        {"52.06,5.92,high", 0, 0, 0, "the goal's elevation \"high\" is no height (150, 150m, 492ft)"},
    };
    for (const Case& c : cases) {
        const GoalReading reading = task_to_goal_text(c.text);
        EXPECT_EQ(reading.problem, c.problem) << c.text;
        if (!reading.task) continue;
        EXPECT_DOUBLE_EQ(reading.task->finish().position.latitude_deg, c.latitude_deg);
        EXPECT_DOUBLE_EQ(reading.task->finish().position.longitude_deg, c.longitude_deg);
        EXPECT_NEAR(reading.task->finish().elevation_m, c.elevation_m, 1e-9);
    }
}

}  // namespace
