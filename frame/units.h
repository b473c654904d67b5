// Unit conversions, one name each, the name saying which way it goes: knots times
// KMH_PER_KNOT are km/h, km/h divided by it are knots. Where code has always multiplied
// by a reciprocal, the reciprocal has a name of its own, defined by the same expression,
// so that every result comes out to the last bit as before.
#pragma once

#include <cstdint>
#include <numbers>

// Speed.
constexpr double KMH_PER_KNOT = 1.852;
constexpr double KNOTS_PER_KMH = 1.0 / KMH_PER_KNOT;
constexpr double KMH_PER_MS = 3.6;
constexpr double KNOTS_PER_MS = 1.9438;  // to four decimals, as the flight computer's climb readouts convert
// The vertical speed token's unit, 1/256 m/s.
constexpr double VERTICAL_SPEED_256THS_PER_MS = 256.0;

// Length.
constexpr double KM_PER_NAUTICAL_MILE = 1.852;
constexpr double METRES_PER_KM = 1000.0;
constexpr double METRES_PER_FOOT = 0.3048;
constexpr double FEET_PER_METRE = 1.0 / METRES_PER_FOOT;

// Pressure: 1013.25 millibars (hectopascals) are 29.92 inches of mercury.
constexpr double INHG_PER_MBAR = 0.0295300;

// Time, whole numbers for counting clocks; in a double expression they act as 1000.0 and so on.
constexpr int32_t MS_PER_SECOND = 1000;
constexpr int32_t SECONDS_PER_MINUTE = 60;
constexpr int32_t MINUTES_PER_HOUR = 60;
constexpr int32_t SECONDS_PER_HOUR = 3600;
constexpr int32_t SECONDS_PER_DAY = 86400;

// Angle. RADIANS_PER_DEGREE is pi / 180 as one number; the two functions multiply by pi
// and then divide by 180 (or the other way round), which may differ from it in the last
// bit, so each caller keeps the form it has always used.
constexpr double RADIANS_PER_DEGREE = std::numbers::pi / 180.0;
constexpr double radians_from_degrees(double degrees) { return degrees * std::numbers::pi / 180.0; }
constexpr double degrees_from_radians(double radians) { return radians * 180.0 / std::numbers::pi; }
