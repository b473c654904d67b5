// The names most like one that was not found, for messages that help the user find the
// one they meant ("no waypoint Lesec; nearest: Lesce, Lesach").
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace flightdata {

// Up to `count` of the candidates, the fewest edits (letters put in, left out or changed,
// upper and lower case alike) from `name` first, ties in the candidates' order.
std::vector<std::string> nearest_names(std::string_view name, const std::vector<std::string>& candidates,
                                       std::size_t count = 3);

}  // namespace flightdata
