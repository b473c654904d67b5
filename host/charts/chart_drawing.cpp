// The charts' shared pieces over Cairo.
#include "chart_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "host/render/gauge_renderer.h"

// Takes a fifth of the range, finds its power of ten and returns the first of 1, 2 or 5 times that
// power that reaches it. For example, a range of 37 gives a rough step of 7.4 and a power of 1;
// none of 1, 2 or 5 reaches 7.4, so the step is 10.
double tick_step(double range) {
    const double rough = range / 5.0;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (double factor : {1.0, 2.0, 5.0})
        if (factor * power >= rough) return factor * power;
    return 10.0 * power;
}

Axis axis_around(double low, double high) {
    // Inverted bounds mean no value was seen, as when axis_for's starting extremes are never
    // narrowed.
    if (low > high) low = 0, high = 1;
    if (high - low < 1e-9) low -= 1, high += 1;
    const double step = tick_step(high - low);
    // For 3 to 17 the step is 5, so the axis runs from 0 to 20.
    return {std::floor(low / step) * step, std::ceil(high / step) * step};
}

std::string tick_label(double value, double step) {
    char label[24];
    // Repeated step additions leave tiny residues near zero; these print as 0 instead of a value
    // like 1e-17.
    std::snprintf(label, sizeof label, "%g", std::fabs(value) < step * 1e-6 ? 0.0 : value);
    return label;
}

void set_colour(cairo_t* cr, Colour colour) { cairo_set_source_rgb(cr, colour.r, colour.g, colour.b); }

namespace {

void select_font(cairo_t* cr, double size, bool bold) {
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
}

}  // namespace

void draw_text(cairo_t* cr, double x, double y, const std::string& text, double size, bool bold) {
    select_font(cr, size, bold);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, text.c_str());
}

// Measured in the font the text is drawn in, whichever a chart drew before.
double text_width(cairo_t* cr, const std::string& text, double size, bool bold) {
    cairo_text_extents_t extents;
    select_font(cr, size, bold);
    cairo_text_extents(cr, text.c_str(), &extents);
    return extents.x_advance;
}

void draw_upward_text(cairo_t* cr, double x, double centre_y, const std::string& text, double size, bool bold) {
    cairo_save(cr);
    // The start sits half the width below the centre, because after the turn the text runs upward
    // from there.
    cairo_move_to(cr, x, centre_y + text_width(cr, text, size, bold) / 2);
    cairo_rotate(cr, -M_PI / 2);
    select_font(cr, size, bold);
    cairo_show_text(cr, text.c_str());
    cairo_restore(cr);
}

void write_chart(cairo_surface_t* surface, const std::filesystem::path& png) {
    try {
        write_png(surface, png.string());
    } catch (...) {
        // The surface is destroyed on failure too, then the error is passed on.
        cairo_surface_destroy(surface);
        throw;
    }
    cairo_surface_destroy(surface);
}
