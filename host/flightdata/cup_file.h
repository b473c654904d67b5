// SeeYou waypoint and task files (.cup) as the field writes them: a header line naming
// the columns (in any order), one waypoint a line, then after "-----Related Tasks-----"
// the tasks, each a line of a description and waypoint names (takeoff, start,
// turnpoints, finish, landing), its "Options" line, its "ObsZone=" lines, its own
// "Point=" waypoints and "STARTS=" alternatives. UTF-8 or Windows-1252 (Latin-1), lines
// ending in CR LF or LF; all text is given back in UTF-8.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/flightdata/file_problem.h"
#include "host/flightdata/geo_position.h"

namespace flightdata {

// Waypoint styles, as the format numbers them (an unknown number reads as 0).
constexpr int CUP_STYLE_UNKNOWN = 0;
constexpr int CUP_STYLE_WAYPOINT = 1;
constexpr int CUP_STYLE_GRASS_AIRFIELD = 2;
constexpr int CUP_STYLE_OUTLANDING = 3;
constexpr int CUP_STYLE_GLIDING_AIRFIELD = 4;
constexpr int CUP_STYLE_SOLID_AIRFIELD = 5;
constexpr int CUP_STYLE_LAST = 21;  // PG landing zone

struct CupWaypoint {
    std::string name;  // unique in the file, never empty
    std::string code;
    std::string country;
    GeoPosition position;
    std::optional<double> elevation_m;  // "504.0m", "1654ft"; a bare number is metres
    int style = CUP_STYLE_UNKNOWN;
    std::optional<double> runway_direction_deg;
    std::optional<double> runway_length_m;
    std::optional<double> runway_width_m;
    std::string frequency;  // "123.500", as written
    std::string description;
    int line = 0;  // where the file holds it
};

// Observation zone directions ("Style=").
constexpr int CUP_ZONE_FIXED = 0;
constexpr int CUP_ZONE_SYMMETRICAL = 1;
constexpr int CUP_ZONE_TO_NEXT = 2;
constexpr int CUP_ZONE_TO_PREVIOUS = 3;
constexpr int CUP_ZONE_TO_START = 4;

struct CupObservationZone {
    int point = 0;  // "ObsZone=": 0 the start, then the turnpoints, the finish (task points 1, 2, ...)
    std::optional<int> style;
    std::optional<double> r1_m, a1_deg, r2_m, a2_deg, a12_deg;
    bool line = false;  // "Line=1": a line across rather than a sector
    int file_line = 0;
};

struct CupTask {
    std::string description;           // may be empty
    std::vector<CupWaypoint> points;   // as listed: takeoff, start, turnpoints, finish, landing
    std::vector<CupWaypoint> starts;   // "STARTS=": other starts allowed
    std::vector<std::pair<std::string, std::string>> options;  // "Options" keys and values as written
    std::vector<CupObservationZone> zones;                      // in the file's order
    int line = 0;

    // The zone for ObsZone number `point`, or nothing (the default zone applies).
    const CupObservationZone* zone(int point) const;
};

struct CupFile {
    std::vector<CupWaypoint> waypoints;
    std::vector<CupTask> tasks;

    // The waypoint of that name (exactly, else the only one alike but for case), or nothing.
    const CupWaypoint* waypoint(std::string_view name) const;
    // The task of that description, or nothing.
    const CupTask* task(std::string_view description) const;
    std::vector<std::string> waypoint_names() const;
};

struct CupReading {
    CupFile file;
    std::vector<FileProblem> problems;  // empty: the file was read whole
};

// Reads the bytes of a .cup file; `file` names it in the problems.
CupReading parse_cup(std::string_view bytes, const std::filesystem::path& file);

// Reads a .cup file, or throws FileError with every problem found (a file that cannot
// be opened is one).
CupFile load_cup_file(const std::filesystem::path& file);

}  // namespace flightdata
