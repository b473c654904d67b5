// What the run's charts draw with: colours, round tick steps, and a pen for text and
// lines on a Cairo surface. The flight chart and the sweep's chart share it.
#pragma once

#include <cairo.h>

#include <string>

struct Colour {
    double r, g, b;
};

// A round step for about five ticks over a range: 1, 2 or 5 times a power of ten.
double tick_step(double range);

class ChartPen {
public:
    explicit ChartPen(cairo_t* cr) : cr_(cr) {}

    void text(double x, double y, const std::string& s, double size = 12, bool bold = false);
    double text_width(const std::string& s, double size = 12);
    // Text turned to read upward, starting at (x, y): a vertical axis's title.
    void upward_text(double x, double y, const std::string& s, double size = 12);
    void colour(Colour c);

protected:
    cairo_t* cr_;
};
