// Drawing a whole panel window: every gauge scaled into its box, in drawing order.
#pragma once

#include <cairo.h>

#include "gauge_renderer.h"
#include "host/core/panel/panel_layout.h"

// A new image of the window, scale x its size in panel pixels; the caller destroys it.
// The panel's ground shows wherever no gauge draws (a face's transparent corners too).
cairo_surface_t* render_panel(GaugeRenderer& renderer, const PanelLayout& layout, double scale = 1.0);
// The same from a copy of what the panel showed, drawn later or on another thread.
cairo_surface_t* render_panel(GaugeRenderer& renderer, const PanelScene& panel, double scale = 1.0);
