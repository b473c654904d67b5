// The simulator's variables that the gauges read and the host's simulated aircraft
// provides, by token number, each with the unit its value comes in.
#pragma once

#include <cstdint>

constexpr uint32_t TOKEN_TICK18 = 0x01;                    // a count that rises by one at every tick
constexpr int32_t TICK18_PER_SECOND = 18;                  // its ticks a second
constexpr uint32_t TOKEN_CLOCK_HOURS = 3;                  // simulator clock: hours, 0 to 23
constexpr uint32_t TOKEN_CLOCK_MINUTES = 4;                // simulator clock: minutes, 0 to 59
constexpr uint32_t TOKEN_CLOCK_SECONDS = 5;                // simulator clock: seconds, 0 to 59
// COM frequency as a word in the value's first four bytes: four BCD digits with the
// leading 1 left out (0x1835 is 118.35 MHz).
constexpr uint32_t TOKEN_COM_FREQUENCY_WORD = 0x17;
constexpr uint32_t TOKEN_AIRSPEED_KNOTS = 0x3D;            // indicated airspeed, knots
constexpr uint32_t TOKEN_VERTICAL_SPEED_256THS_MS = 0x41;  // vertical speed, 1/256 m/s, positive climbing
// What an altimeter set to the pressure setting reads: feet, or metres while the units
// token is UNITS_METRIC_METRES.
constexpr uint32_t TOKEN_BARO_ALTITUDE_FT_OR_M = 0x4A;
constexpr uint32_t TOKEN_PRESSURE_SETTING_MBAR = 0x4B;     // altimeter pressure setting, millibars (hPa)
constexpr uint32_t TOKEN_PITCH_DEG = 0x4E;                 // pitch as the attitude indicator shows it, degrees, up +
constexpr uint32_t TOKEN_BANK_DEG = 0x50;                  // bank as the attitude indicator shows it, degrees, left +
constexpr uint32_t TOKEN_ELEVATOR_TRIM_POSITION = 0x13F;   // elevator trim, -16383 to +16383, nose up +
constexpr uint32_t TOKEN_UNITS_OF_MEASURE = 0x14F;         // display units, one of the UNITS_ values below
constexpr uint32_t TOKEN_ELEVATOR_TRIM_RAD = 0x30F;        // the same elevator trim in radians, nose up +
constexpr uint32_t TOKEN_AILERON_TRIM_RAD = 0x311;         // aileron trim, radians, right +
constexpr uint32_t TOKEN_RUDDER_TRIM_RAD = 0x313;          // rudder trim, radians, right +

// The values of TOKEN_UNITS_OF_MEASURE.
constexpr int32_t UNITS_ENGLISH = 0;        // knots, feet, nautical miles, inches of mercury
constexpr int32_t UNITS_METRIC_FEET = 1;    // metric, but altitudes in feet
constexpr int32_t UNITS_METRIC_METRES = 2;  // metric, altitudes in metres
