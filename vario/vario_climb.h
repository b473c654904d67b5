// The variometer's climb rate, sampled as its needle shows it: one implementation for every
// gauge that follows the variometer (its needle, the audio variometer's tone).
#pragma once

#include "frame/gauge_frame.h"
#include "vario_sampler.h"

// The state one gauge keeps for it, module-wide from load to unload.
struct VarioClimb {
    VarioSettings settings;
    VarioSampler sampler;
};

// Rereads the settings file (SETTINGS_FILE_NAME in the working directory), takes a sample
// from the two variables when one is due on the module clock, and returns the averaged
// climb rate in 1/256 m/s limited to +-1280, as the variometer's needle is given it.
// vertical_speed is TOKEN_VERTICAL_SPEED_256THS_MS, airspeed TOKEN_AIRSPEED_KNOTS, both
// bound by the caller; they are looked up only to sample.
double vario_sampled_climb(VarioClimb& climb, MODULE_VAR& vertical_speed, MODULE_VAR& airspeed);
