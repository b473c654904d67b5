// Names for the tokens of frame/simulator_tokens.h, one row each, in that file's order.
#include "token_names.h"

#include "frame/simulator_tokens.h"

namespace {

struct TokenName {
    uint32_t token;
    const char* name;
};

constexpr TokenName TOKEN_NAMES[] = {
    {TOKEN_TICK18, "tick count [1/18 s]"},
    {TOKEN_CLOCK_HOURS, "clock hours"},
    {TOKEN_CLOCK_MINUTES, "clock minutes"},
    {TOKEN_CLOCK_SECONDS, "clock seconds"},
    {TOKEN_COM_FREQUENCY_WORD, "COM frequency [BCD]"},
    {TOKEN_AIRSPEED_KNOTS, "indicated airspeed [knots]"},
    {TOKEN_VERTICAL_SPEED_256THS_MS, "vertical speed [1/256 m/s]"},
    {TOKEN_BARO_ALTITUDE_FT_OR_M, "altimeter altitude [ft, or m in metric-metres units]"},
    {TOKEN_PRESSURE_SETTING_MBAR, "altimeter setting [hPa]"},
    {TOKEN_PITCH_DEG, "pitch [degrees, up +]"},
    {TOKEN_BANK_DEG, "bank [degrees, left +]"},
    {TOKEN_ELEVATOR_TRIM_POSITION, "elevator trim [-16383 to 16383]"},
    {TOKEN_UNITS_OF_MEASURE, "units [0 English, 1 metric with feet, 2 metric]"},
    {TOKEN_ELEVATOR_TRIM_RAD, "elevator trim [radians]"},
    {TOKEN_AILERON_TRIM_RAD, "aileron trim [radians]"},
    {TOKEN_RUDDER_TRIM_RAD, "rudder trim [radians]"},
};

}  // namespace

const char* token_name(uint32_t token) {
    for (const TokenName& row : TOKEN_NAMES)
        if (row.token == token) return row.name;
    return nullptr;
}
