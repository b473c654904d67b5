// The variometer's module-wide state, its two variables and its needle callback.
#pragma once

#include "frame/gauge_frame.h"
#include "vario_climb.h"

// Declared with the gauge's records: bound at initialize (vertical speed first), refreshed
// by the needle callback before it reads.
extern MODULE_VAR vario_vs_var;        // TOKEN_VERTICAL_SPEED_256THS_MS
extern MODULE_VAR vario_airspeed_var;  // TOKEN_AIRSPEED_KNOTS

// Owned by the module from load to unload; a panel's kill and install leave it alone.
extern VarioClimb vario_climb;

// Rereads the settings, samples when one is due and returns the averaged climb rate
// in 1/256 m/s, limited to +-1280. The needle's own source variable is not used.
FLOAT64 GAUGE_CALL vario_needle_cb(MODULE_VAR* unused);
