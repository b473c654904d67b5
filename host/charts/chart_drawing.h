// What the charts a run, a sweep and `panel polar` draw share: colours, round ticks, axes
// widened to whole ticks, text in the charts' font, a pen over a Cairo surface, and the
// PNG a chart ends in.
#pragma once

#include <cairo.h>

#include <filesystem>
#include <string>

struct Colour {
    double r, g, b;
};

struct Axis {
    double low, high;
};

// A round step for about five ticks over a range: 1, 2 or 5 times a power of ten.
double tick_step(double range);

// The range from low to high widened to whole ticks; an empty range becomes 0 to 1, a
// range of one value one either side of it.
Axis axis_around(double low, double high);

// A tick's label: the value as %g, 0 for a value within rounding of zero.
std::string tick_label(double value, double step);

void set_colour(cairo_t* cr, Colour colour);

// Text in the charts' font with its baseline's left end at (x, y), and how far it reaches.
void draw_text(cairo_t* cr, double x, double y, const std::string& text, double size = 12, bool bold = false);
double text_width(cairo_t* cr, const std::string& text, double size = 12, bool bold = false);

// Text turned to read upwards, centred on (x, centre_y): a vertical axis's title.
void draw_upward_text(cairo_t* cr, double x, double centre_y, const std::string& text, double size = 12,
                      bool bold = false);

// Writes the surface as PNG and destroys it, also when writing fails: then throws
// std::runtime_error naming the file.
void write_chart(cairo_surface_t* surface, const std::filesystem::path& png);

// The same pieces held by a chart that draws on one surface.
class ChartPen {
public:
    explicit ChartPen(cairo_t* cr) : cr_(cr) {}

    void text(double x, double y, const std::string& s, double size = 12, bool bold = false) {
        draw_text(cr_, x, y, s, size, bold);
    }
    double text_width(const std::string& s, double size = 12, bool bold = false) {
        return ::text_width(cr_, s, size, bold);
    }
    // Text turned to read upward, starting at (x, y).
    void upward_text(double x, double y, const std::string& s, double size = 12, bool bold = false) {
        draw_upward_text(cr_, x, y - ::text_width(cr_, s, size, bold) / 2, s, size, bold);
    }
    void colour(Colour c) { set_colour(cr_, c); }

protected:
    cairo_t* cr_;
};
