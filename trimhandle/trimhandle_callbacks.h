// The trim handle's mouse function: the whole face sets the trim at the pointer's height.
#pragma once

#include "frame/gauge_frame.h"

// Declared with the gauge's records; its installed height scales the drag.
extern ELEMENT_STATIC_IMAGE trim_face;

// Sends the position under the pointer on the click and on every drag call; x plays no
// part. Returns 0.
uint32_t GAUGE_CALL trim_drag_cb(PIXPOINT* point, uint32_t mouse_flags);
