// What the page's moving map draws, in metres east and north of the flight's origin.
// What stays put (the goal, the thermals where they stood at time 0 with their sizes,
// the cloud base) is asked for once and again when its version changes (GET /map);
// what moves (the glider, the air's drift, the wind, the final glide's reach) comes
// with every state.
#pragma once

#include <nlohmann/json.hpp>

#include "host/sim/glider_flight.h"

// How many directions the final glide's reach is given in, from north clockwise.
constexpr int REACH_DIRECTIONS = 36;

nlohmann::json live_map_fixed_json(const GliderFlight& flight);
// The moving part at the flight's latest sample; fixed_version names the fixed part it goes with.
nlohmann::json live_map_moving_json(const GliderFlight& flight, int fixed_version);
