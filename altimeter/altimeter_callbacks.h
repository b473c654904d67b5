// The altimeter's element callbacks and knob mouse functions, and the units variable they share.
#pragma once

#include "frame/gauge_frame.h"

// TOKEN_UNITS_OF_MEASURE, bound at initialize and refreshed by each hand before it reads.
extern MODULE_VAR alt_units_var;

// Each returns its angle in degrees; one that comes out as no number or infinite leaves
// the ring or hand on the last angle it had.
FLOAT64 GAUGE_CALL alt_baro_ring_cb(MODULE_VAR* pressure_setting);
FLOAT64 GAUGE_CALL alt_short_needle_cb(MODULE_VAR* altitude);
FLOAT64 GAUGE_CALL alt_long_needle_cb(MODULE_VAR* altitude);

uint32_t GAUGE_CALL alt_baro_up_cb(PIXPOINT* point, uint32_t mouse_flags);
uint32_t GAUGE_CALL alt_baro_down_cb(PIXPOINT* point, uint32_t mouse_flags);
