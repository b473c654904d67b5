// Ticks, text and colour on a chart.
#include "chart_drawing.h"

#include <cmath>

// Takes a fifth of the range, finds the power of ten at or below it, then returns the first of 1,
// 2 or 5 times that power reaching it: a range of 37 gives 7.4 and power 1, none of 1, 2, 5
// reaches it, so the step is 10.
double tick_step(double range) {
    const double rough = range / 5.0;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (double factor : {1.0, 2.0, 5.0})
        if (factor * power >= rough) return factor * power;
    return 10.0 * power;
}

void ChartPen::text(double x, double y, const std::string& s, double size, bool bold) {
    cairo_select_font_face(cr_, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr_, size);
    cairo_move_to(cr_, x, y);
    cairo_show_text(cr_, s.c_str());
}

// Only the size is set, so the width is for whatever face the last text call chose; x_advance is
// how far the pen moves.
double ChartPen::text_width(const std::string& s, double size) {
    cairo_text_extents_t extents;
    cairo_set_font_size(cr_, size);
    cairo_text_extents(cr_, s.c_str(), &extents);
    return extents.x_advance;
}

// Save and restore undo the rotation and size, so drawing after this call is upright again.
void ChartPen::upward_text(double x, double y, const std::string& s, double size) {
    cairo_save(cr_);
    cairo_move_to(cr_, x, y);
    cairo_rotate(cr_, -M_PI / 2);
    cairo_set_font_size(cr_, size);
    cairo_show_text(cr_, s.c_str());
    cairo_restore(cr_);
}

void ChartPen::colour(Colour c) { cairo_set_source_rgb(cr_, c.r, c.g, c.b); }
