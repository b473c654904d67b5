// Fuzz target: the .cup reader over any bytes, as the navigation program reads a
// waypoint file it is given. What it reads is sound (names, places on the earth, text in
// UTF-8, tasks of waypoints), and a file with problems names each with its line.
#include <cmath>
#include <cstdint>
#include <set>
#include <string_view>

#include "fuzz_check.h"
#include "host/flightdata/cup_file.h"
#include "host/flightdata/text_encoding.h"

namespace {

using flightdata::CupWaypoint;

void check_waypoint(const CupWaypoint& w) {
    fuzz_expect(!w.name.empty(), "a waypoint has a name");
    fuzz_expect(flightdata::is_utf8(w.name) && flightdata::is_utf8(w.description) && flightdata::is_utf8(w.code),
                "text is given in UTF-8");
    fuzz_expect(!flightdata::geo_position_problem(w.position), "a waypoint is a place on the earth");
    fuzz_expect(!w.elevation_m || std::isfinite(*w.elevation_m), "an elevation is a number");
    fuzz_expect(w.style >= 0 && w.style <= flightdata::CUP_STYLE_LAST, "a style is of the list");
    fuzz_expect(w.line > 0, "a waypoint knows its line");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    flightdata::CupReading reading = flightdata::parse_cup(bytes, "fuzz.cup");
    std::set<std::string> names;
    for (const CupWaypoint& w : reading.file.waypoints) {
        check_waypoint(w);
        fuzz_expect(names.insert(w.name).second, "waypoint names are unique");
    }
    for (const flightdata::CupTask& task : reading.file.tasks) {
        fuzz_expect(task.points.size() >= 2, "a task has its takeoff and landing");
        for (const CupWaypoint& w : task.points) check_waypoint(w);
        for (const CupWaypoint& w : task.starts) check_waypoint(w);
        for (const flightdata::CupObservationZone& zone : task.zones)
            fuzz_expect(zone.point >= 0 && zone.point + 2 < static_cast<int>(task.points.size()),
                        "a zone is of a point from start to finish");
    }
    for (const flightdata::FileProblem& problem : reading.problems) {
        fuzz_expect(!problem.text.empty(), "a problem says what is wrong");
        fuzz_expect(problem.line >= 0, "a problem's line is a line");
    }
    return 0;
}
