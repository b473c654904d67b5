// The simulator's events that the gauges send with trigger_key_event and the host's
// simulated aircraft performs, by number, each with the value it carries.
#pragma once

#include <cstdint>

constexpr uint32_t EVENT_COM_SET_WORD = 0x100AB;           // tune COM; value: a word as TOKEN_COM_FREQUENCY_WORD
constexpr uint32_t EVENT_COM_WHOLE_MHZ_DOWN = 0x10064;     // COM 1 MHz down
constexpr uint32_t EVENT_COM_WHOLE_MHZ_UP = 0x10065;       // COM 1 MHz up
constexpr uint32_t EVENT_COM_FRACTION_DOWN = 0x10066;      // COM 0.05 MHz down, wrapping within the MHz
constexpr uint32_t EVENT_COM_FRACTION_UP = 0x10067;        // COM 0.05 MHz up, wrapping within the MHz
constexpr uint32_t EVENT_PRESSURE_SETTING_UP = 0x1015B;    // altimeter pressure setting one step up
constexpr uint32_t EVENT_PRESSURE_SETTING_DOWN = 0x1015C;  // altimeter pressure setting one step down
// Set the elevator trim; value: a position from -16383 to +16383 as a signed 32-bit number.
constexpr uint32_t EVENT_ELEVATOR_TRIM_SET = 0x100E6;
constexpr uint32_t EVENT_ELEVATOR_TRIM_UP = 0x1004F;       // elevator trim one step nose up
constexpr uint32_t EVENT_ELEVATOR_TRIM_DOWN = 0x10047;     // elevator trim one step nose down
constexpr uint32_t EVENT_AILERON_TRIM_LEFT = 0x102E4;      // aileron trim one step left
constexpr uint32_t EVENT_AILERON_TRIM_RIGHT = 0x102E5;     // aileron trim one step right
constexpr uint32_t EVENT_RUDDER_TRIM_LEFT = 0x102E6;       // rudder trim one step left
constexpr uint32_t EVENT_RUDDER_TRIM_RIGHT = 0x102E7;      // rudder trim one step right
