// The columns of a .cup file's waypoint lines, as its header line names them (in any
// order), and one waypoint line read by them. A "Point=" line of a task is read the same way.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "host/flightdata/cup_file.h"

namespace flightdata {

enum class CupColumn { name, code, country, latitude, longitude, elevation, style, runway_direction, runway_length,
                       runway_width, frequency, description, unused };

// The columns a header line names; nothing for a line that is no header (the first
// waypoint of a file without one). What the header lacks goes into `problems`.
std::optional<std::vector<CupColumn>> cup_header_columns(const std::vector<std::string>& fields,
                                                         std::vector<std::string>& problems);

// The column order of files without a header line.
const std::vector<CupColumn>& older_cup_columns();

// The waypoint of a line's fields from `first` on, by the columns; nothing, with what is
// wrong added to `problems`, for a line that cannot be read.
std::optional<CupWaypoint> read_cup_waypoint(const std::vector<std::string>& fields, std::size_t first,
                                             const std::vector<CupColumn>& columns, int line,
                                             std::vector<std::string>& problems);

}  // namespace flightdata
