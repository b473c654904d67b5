// The polar chart of `panel polar --plot`: the glider's sink over its airspeed as the
// flight computer will fly it, the three measured points at the mass, and the tangent
// from the origin that touches the curve at best glide, on labelled axes.
#pragma once

#include <cairo.h>

#include <optional>
#include <string>

#include "host/sim/flown_polar.h"
#include "host/sim/polar_report.h"

// Draws the chart of the report into a new image surface, which the caller destroys.
cairo_surface_t* draw_polar_chart(const PolarReport& report);

// A library glider's polar drawn beside a fitted one, under its name.
struct ComparedPolar {
    std::string name;  // "Duo Discus at 615 kg"
    GliderPolar polar;
};

// The polar fitted from a flight (`panel polar --fit --plot`): its samples of sink, the
// bins with their spread, the fit over the speeds flown, and the glider compared.
cairo_surface_t* draw_flown_polar_chart(const FlownPolar& fit, const std::string& title,
                                        const std::optional<ComparedPolar>& compared);
