// The polar chart of `panel polar --plot`: the glider's sink over its airspeed as the
// flight computer will fly it, the three measured points at the mass, and the tangent
// from the origin that touches the curve at best glide, on labelled axes.
#pragma once

#include <cairo.h>

#include "host/sim/polar_report.h"

// Draws the chart of the report into a new image surface, which the caller destroys.
cairo_surface_t* draw_polar_chart(const PolarReport& report);
