// The simulator tokens our gauges read, by the names people read them by: the live
// page lists "indicated airspeed [knots] (0x3D)" rather than a bare number.
#pragma once

#include <cstdint>

// The token's name with its unit, or null for a token not in frame/simulator_tokens.h.
const char* token_name(uint32_t token);
