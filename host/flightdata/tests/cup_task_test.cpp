// The tasks section of .cup files: tasks, their options and observation zones, their own
// points and starts; a task naming a waypoint the file does not hold is refused with the
// nearest names.
#include "host/flightdata/cup_file.h"

#include <gtest/gtest.h>

#include <string>

namespace flightdata {
namespace {

const std::string WAYPOINTS =
    "name,code,country,lat,lon,elev,style,rwdir,rwlen,rwwidth,freq,desc\r\n"
    "\"0LESCE\",LJBL,SI,4621.379N,01410.467E,504.0m,5,144,1130.0m,,123.500,\r\n"
    "\"Sv Peter\",,SI,4618.000N,01412.000E,1200ft,1,,,,,\r\n"
    "\"1K MAIER\",,AT,4712.000N,01300.000E,800m,1,,,,,\r\n"
    "\"1K ZELTW\",,AT,4719.000N,01446.000E,700m,1,,,,,\r\n"
    "\"1K UDBIN\",,HR,4442.000N,01556.000E,650m,1,,,,,\r\n"
    "\"Hodos\",,SI,4649.000N,01620.000E,300m,1,,,,,\r\n";

TEST(CupTask, ReadsTasksWithTheirOptionsZonesPointsAndStarts) {
    std::string text = WAYPOINTS +
                       "-----Related Tasks-----\r\n"
                       "\"1000km FAI Triangle\",\"0LESCE\",\"Sv Peter\",\"1K MAIER\",\"1K ZELTW\",\"1K UDBIN\",\"Sv Peter\","
                       "\"0LESCE\"\r\n"
                       "Options,NoStart=12:34:56,TaskTime=01:45:12,WpDis=False,NearDis=0.7km,NearAlt=300.0m\r\n"
                       "ObsZone=0,Style=2,R1=400m,A1=180,Line=1\r\n"
                       "ObsZone=1,Style=0,R1=35km,A1=30,R2=12000m,A2=12,A12=123.4\r\n"
                       "ObsZone=4,Style=3,R1=2000m,A1=180,Line=1\r\n"
                       "STARTS=Hodos,\"1k maier\"\r\n"
                       ",\"0LESCE\",\"Sv Peter\",\"Own point\",\"Sv Peter\",\"0LESCE\",\r\n"
                       "Point=2,\"Own point\",OWN,,4627.136N,01412.856E,0.0m,1,,,,,\r\n";
    CupReading reading = parse_cup(text, "tasks.cup");
    ASSERT_TRUE(reading.problems.empty()) << message(reading.problems.front());
    ASSERT_EQ(reading.file.tasks.size(), 2U);

    const CupTask& triangle = *reading.file.task("1000km FAI Triangle");
    EXPECT_EQ(triangle.line, 9);
    ASSERT_EQ(triangle.points.size(), 7U);
    const char* names[] = {"0LESCE", "Sv Peter", "1K MAIER", "1K ZELTW", "1K UDBIN", "Sv Peter", "0LESCE"};
    for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(triangle.points[i].name, names[i]);
    EXPECT_NEAR(*triangle.points[1].elevation_m, 365.76, 1e-9);
    ASSERT_EQ(triangle.options.size(), 5U);
    EXPECT_EQ(triangle.options[1].first, "TaskTime");
    EXPECT_EQ(triangle.options[1].second, "01:45:12");

    const CupObservationZone* start = triangle.zone(0);
    ASSERT_TRUE(start);
    EXPECT_EQ(start->style, CUP_ZONE_TO_NEXT);
    EXPECT_EQ(*start->r1_m, 400.0);
    EXPECT_EQ(*start->a1_deg, 180.0);
    EXPECT_TRUE(start->line);
    const CupObservationZone* first = triangle.zone(1);
    ASSERT_TRUE(first);
    EXPECT_EQ(*first->r1_m, 35000.0);
    EXPECT_EQ(*first->r2_m, 12000.0);
    EXPECT_EQ(*first->a12_deg, 123.4);
    EXPECT_FALSE(first->line);
    EXPECT_EQ(triangle.zone(2), nullptr);  // the default zone
    EXPECT_EQ(triangle.zone(4)->style, CUP_ZONE_TO_PREVIOUS);  // the finish
    ASSERT_EQ(triangle.starts.size(), 2U);
    EXPECT_EQ(triangle.starts[0].name, "Hodos");
    EXPECT_EQ(triangle.starts[1].name, "1K MAIER");

    const CupTask& own = reading.file.tasks[1];
    EXPECT_EQ(own.description, "");
    ASSERT_EQ(own.points.size(), 5U);  // the trailing comma names nothing
    EXPECT_EQ(own.points[2].name, "Own point");
    EXPECT_EQ(own.points[2].code, "OWN");
    EXPECT_EQ(reading.file.waypoint("Own point"), nullptr);  // the task's own, not the file's
}

TEST(CupTask, RefusesATaskNamingAWaypointTheFileDoesNotHoldWithTheNearestNames) {
    CupReading reading =
        parse_cup(WAYPOINTS + "-----Related Tasks-----\n\"Short\",\"0LESCE\",\"Sv Petr\",\"1K ZELTV\",\"0LESCE\"\n", "t.cup");
    ASSERT_EQ(reading.problems.size(), 2U);
    EXPECT_EQ(message(reading.problems[0]),
              "t.cup:9: the task \"Short\" names the waypoint \"Sv Petr\", which the file does not hold; nearest: "
              "\"Sv Peter\", \"1K ZELTW\", \"1K MAIER\"");
    EXPECT_NE(message(reading.problems[1]).find("names the waypoint \"1K ZELTV\", which the file does not hold; nearest: "
                                                "\"1K ZELTW\""),
              std::string::npos);
    EXPECT_TRUE(reading.file.tasks.empty());  // nothing half-read is kept as a task
}

TEST(CupTask, RefusesTaskLinesThatDoNotFit) {
    const std::string tasks = WAYPOINTS + "-----Related Tasks-----\n";
    struct Case {
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {tasks + "Options,TaskTime=01:00:00\n", "c.cup:9: \"Options\" comes before any task"},
        {tasks + "\"T\",\"0LESCE\",\"Hodos\",\"0LESCE\"\nObsZone=1,R1=3km\n",
         "c.cup:10: ObsZone=1 is past the task's 1 points from start to finish"},
        {tasks + "\"T\",\"0LESCE\",\"Hodos\",\"0LESCE\"\nObsZone=0,Style=7\n",
         "c.cup:10: \"Style=7\": the zone's style is 0 (fixed), 1 (symmetrical), 2 (to the next point), 3 (to the previous "
         "point) or 4 (to the start)"},
        {tasks + "\"T\",\"0LESCE\",\"Hodos\",\"0LESCE\"\nObsZone=0,R1=-3km\n", "c.cup:10: \"R1=-3km\": R1 is no radius (400m, 3km)"},
        {tasks + "\"T\",\"0LESCE\",\"Hodos\",\"0LESCE\"\nObsZone=x\n",
         "c.cup:10: \"ObsZone=x\" names no point of the task (ObsZone=0 is the start)"},
        {tasks + "\"T\",\"0LESCE\"\n", "c.cup:9: a task lists its takeoff, its points and its landing; this line lists 1 name"},
        {tasks + "\"T\",\"0LESCE\",,\"Hodos\"\n", "c.cup:9: point 2 of the task has no name"},
        {tasks + "\"T\",\"0LESCE\",\"Hodos\",\"0LESCE\"\nSTARTS=Hodoss\n",
         "c.cup:9: the task \"T\"'s starts names the waypoint \"Hodoss\", which the file does not hold; nearest: \"Hodos\", "
         "\"0LESCE\", \"1K UDBIN\""},
        {tasks + "\"T\",\"0LESCE\",\"Hodos\",\"0LESCE\"\nPoint=5,X,,,4627.136N,01412.856E,0.0m,1\n",
         "c.cup:10: Point=5 is past the task's list of 3 points"},
        {tasks + "-----Related Tasks-----\n", "c.cup:9: a second tasks section"},
    };
    for (const Case& c : cases) {
        CupReading reading = parse_cup(c.text, "c.cup");
        ASSERT_FALSE(reading.problems.empty()) << c.message;
        EXPECT_EQ(message(reading.problems.front()), c.message);
        EXPECT_TRUE(reading.file.tasks.empty()) << c.message;
    }
}

}  // namespace
}  // namespace flightdata
