// The PULL/PUSH speed command, the glide bar and its index marks.
#include "glide_display.h"

#include <algorithm>
#include <cmath>

#include "frame/simulator_tokens.h"
#include "frame/units.h"

// Nine 5 km/h bands of d select pictures 1 to 9 around the centre picture 5 (-5 to 5 km/h). Speed
// to fly 130 and airspeed 118 give d 12 and picture 7, and NaN falls to 1.
int32_t speed_command_picture(const ComputerState& state) {
    if (!state.power_on || !state.show_speed_command) return 0;
    const double d = state.speed_to_fly - state.airspeed;  // [km/h], positive: fly faster
    if (std::isnan(d) || d <= -20.0) return 1;
    if (d < -15.0) return 2;
    if (d < -10.0) return 3;
    if (d < -5.0) return 4;
    if (d < 5.0) return 5;
    if (d < 10.0) return 6;
    if (d < 15.0) return 7;
    if (d < 20.0) return 8;
    return 9;
}

GlideBar glide_bar(const ComputerState& state) {
    if (!state.power_on || !state.show_glide_bar) return {false, 0.0};
    if (!state.goal_reachable) return {true, GLIDE_BAR_LIMIT_M};
    // The altitude token follows the units setting, so in both feet modes it is converted to
    // metres before it is compared with required_altitude.
    const bool in_feet = state.units_mode == UNITS_ENGLISH || state.units_mode == UNITS_METRIC_FEET;
    const double altitude_m = in_feet ? state.altitude * METRES_PER_FOOT : state.altitude;
    const double diff = state.required_altitude - altitude_m;
    if (std::isnan(diff)) return {false, 0.0};
    return {true, std::clamp(diff, -GLIDE_BAR_LIMIT_M, GLIDE_BAR_LIMIT_M)};
}

int32_t glide_bar_index_picture(const ComputerState& state) {
    return state.power_on && state.show_glide_bar ? 1 : 0;
}
