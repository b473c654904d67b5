// The trim display's needle callback and its six trim step areas, each sending one trim step.
#pragma once

#include "frame/gauge_frame.h"

// Every needle's: the trim token's value as it is, in radians; a value that is no number
// or infinite leaves that needle on the last value it had.
FLOAT64 GAUGE_CALL trimdisp_needle_cb(ELEMENT_HEADER* element);

uint32_t GAUGE_CALL trimdisp_elev_up_cb(PIXPOINT* point, uint32_t mouse_flags);
uint32_t GAUGE_CALL trimdisp_elev_down_cb(PIXPOINT* point, uint32_t mouse_flags);
uint32_t GAUGE_CALL trimdisp_rudder_right_cb(PIXPOINT* point, uint32_t mouse_flags);
uint32_t GAUGE_CALL trimdisp_rudder_left_cb(PIXPOINT* point, uint32_t mouse_flags);
uint32_t GAUGE_CALL trimdisp_aileron_up_cb(PIXPOINT* point, uint32_t mouse_flags);
uint32_t GAUGE_CALL trimdisp_aileron_down_cb(PIXPOINT* point, uint32_t mouse_flags);
