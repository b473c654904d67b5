// One plot: airspeed across, sink down, the curve, its points, its best-glide tangent.
#include "polar_chart.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "chart_drawing.h"

namespace {

constexpr int WIDTH = 900, HEIGHT = 600, LEFT = 80, RIGHT = 30, TOP = 60, BOTTOM = 60;
constexpr double PLOT_WIDTH = WIDTH - LEFT - RIGHT, PLOT_HEIGHT = HEIGHT - TOP - BOTTOM;
constexpr Colour GRID{0.85, 0.85, 0.85}, FRAME{0.55, 0.55, 0.55}, INK{0.2, 0.2, 0.2}, CURVE{0.1, 0.25, 0.7},
    POINTS{0.85, 0.4, 0.0}, TANGENT{0.1, 0.55, 0.25}, SAMPLES{0.7, 0.7, 0.75};

class PolarPlot {
public:
    PolarPlot(cairo_t* cr, Axis speed, Axis sink) : cr_(cr), speed_(speed), sink_(sink) {}

    bool legend_bottom_left = false;  // the top right taken by what is drawn

    double x_of(double kmh) const { return LEFT + PLOT_WIDTH * (kmh - speed_.low) / (speed_.high - speed_.low); }
    double y_of(double ms) const { return TOP + PLOT_HEIGHT * (sink_.high - ms) / (sink_.high - sink_.low); }

    void axes() {
        cairo_set_line_width(cr_, 1);
        const double speed_step = tick_step(speed_.high - speed_.low), sink_step = tick_step(sink_.high - sink_.low);
        for (double v = speed_.low; v <= speed_.high + speed_step * 1e-6; v += speed_step) {
            line({v, sink_.low}, {v, sink_.high}, GRID);
            const std::string label = tick_label(v, speed_step);
            set_colour(cr_, INK);
            draw_text(cr_, x_of(v) - text_width(cr_, label, 11) / 2, TOP + PLOT_HEIGHT + 18, label, 11);
        }
        for (double w = sink_.low; w <= sink_.high + sink_step * 1e-6; w += sink_step) {
            line({speed_.low, w}, {speed_.high, w}, std::fabs(w) < sink_step * 1e-6 ? FRAME : GRID);
            const std::string label = tick_label(w, sink_step);
            set_colour(cr_, INK);
            draw_text(cr_, LEFT - 8 - text_width(cr_, label, 11), y_of(w) + 4, label, 11);
        }
        set_colour(cr_, FRAME);
        cairo_rectangle(cr_, LEFT + 0.5, TOP + 0.5, PLOT_WIDTH, PLOT_HEIGHT);
        cairo_stroke(cr_);
        set_colour(cr_, INK);
        const std::string across = "airspeed [km/h]";
        draw_text(cr_, LEFT + PLOT_WIDTH / 2 - text_width(cr_, across, 13) / 2, HEIGHT - 18, across, 13);
        draw_upward_text(cr_, 22, TOP + PLOT_HEIGHT / 2, "vertical speed [m/s]", 13);
    }

    struct Point {
        double kmh, ms;
    };

    void line(Point from, Point to, Colour colour, double width = 1.0) {
        set_colour(cr_, colour);
        cairo_set_line_width(cr_, width);
        cairo_move_to(cr_, x_of(from.kmh), y_of(from.ms));
        cairo_line_to(cr_, x_of(to.kmh), y_of(to.ms));
        cairo_stroke(cr_);
    }

    void curve(const GliderPolar& polar) {
        curve([&](double kmh) { return polar_sink_ms(polar, kmh); }, speed_.low, speed_.high, CURVE);
    }

    // Any sink over airspeed, from one airspeed to another, clipped to the plot.
    template <typename Sink>
    void curve(Sink sink_ms, double from_kmh, double to_kmh, Colour colour, double width = 2.0) {
        set_colour(cr_, colour);
        cairo_set_line_width(cr_, width);
        cairo_save(cr_);
        cairo_rectangle(cr_, LEFT, TOP, PLOT_WIDTH, PLOT_HEIGHT);
        cairo_clip(cr_);
        for (int i = 0; i <= 400; ++i) {
            const double kmh = from_kmh + (to_kmh - from_kmh) * i / 400.0;
            if (i == 0) cairo_move_to(cr_, x_of(kmh), y_of(sink_ms(kmh)));
            else cairo_line_to(cr_, x_of(kmh), y_of(sink_ms(kmh)));
        }
        cairo_stroke(cr_);
        cairo_restore(cr_);
    }

    void dot(Point at, Colour colour, double radius = 5) {
        set_colour(cr_, colour);
        cairo_save(cr_);
        cairo_rectangle(cr_, LEFT, TOP, PLOT_WIDTH, PLOT_HEIGHT);
        cairo_clip(cr_);
        cairo_arc(cr_, x_of(at.kmh), y_of(at.ms), radius, 0, 2 * M_PI);
        cairo_fill(cr_);
        cairo_restore(cr_);
    }

    // A line of the legend at the top right, from its sample's left end.
    void legend(int row, const std::string& text, Colour colour, bool as_dot) {
        const double x = legend_bottom_left ? LEFT + 20 : LEFT + PLOT_WIDTH - 330;
        const double y = legend_bottom_left ? TOP + PLOT_HEIGHT - 88 + 20 * row : TOP + 22 + 20 * row;
        set_colour(cr_, colour);
        if (as_dot) {
            cairo_arc(cr_, x + 11, y - 4, 5, 0, 2 * M_PI);
            cairo_fill(cr_);
        } else {
            cairo_set_line_width(cr_, 2);
            cairo_move_to(cr_, x, y - 4);
            cairo_line_to(cr_, x + 22, y - 4);
            cairo_stroke(cr_);
        }
        set_colour(cr_, INK);
        draw_text(cr_, x + 30, y, text, 12);
    }

private:
    cairo_t* cr_;
    Axis speed_, sink_;
};

std::string formatted(const char* format, double value) {
    char text[48];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

cairo_surface_t* draw_polar_chart(const PolarReport& report) {
    const GliderPolar& polar = report.polar;
    double fastest_kmh = report.best_glide_kmh, deepest_ms = report.least_sink_ms;
    for (const PolarPoint& point : report.measured.points) {
        const PolarPoint moved = point_at_mass(report.measured, point, report.mass_kg);
        fastest_kmh = std::max(fastest_kmh, moved.airspeed_kmh);
        deepest_ms = std::min(deepest_ms, moved.sink_ms);
    }
    const Axis speed = axis_around(0.0, fastest_kmh * 1.1);
    const Axis sink = axis_around(deepest_ms * 1.25, 0.0);  // the curve beyond the points is cut off

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, WIDTH, HEIGHT);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    PolarPlot plot(cr, speed, sink);
    plot.axes();
    plot.curve(polar);
    // The tangent from the origin touches the curve at best glide; drawn to the plot's edge.
    const double slope = polar_sink_ms(polar, report.best_glide_kmh) / report.best_glide_kmh;
    const double end_kmh = std::min(speed.high, sink.low / slope);
    plot.line({0.0, 0.0}, {end_kmh, slope * end_kmh}, TANGENT, 1.5);
    plot.dot({report.best_glide_kmh, polar_sink_ms(polar, report.best_glide_kmh)}, TANGENT, 4);
    for (const PolarPoint& point : report.measured.points) {
        const PolarPoint moved = point_at_mass(report.measured, point, report.mass_kg);
        plot.dot({moved.airspeed_kmh, moved.sink_ms}, POINTS);
    }
    set_colour(cr, {0, 0, 0});
    draw_text(cr, LEFT, 30, report.glider + " at " + formatted("%g", report.mass_kg) + " kg", 16, true);
    plot.legend(0, "polar in GLIDER.QVD", CURVE, false);
    plot.legend(1, "the three measured points at this mass", POINTS, true);
    plot.legend(2, "best glide 1:" + formatted("%.1f", report.best_glide_ratio) + " at " +
                       formatted("%.0f", report.best_glide_kmh) + " km/h",
                TANGENT, false);
    plot.legend(3, "least sink " + formatted("%.2f", -report.least_sink_ms) + " m/s at " +
                       formatted("%.0f", report.least_sink_kmh) + " km/h",
                CURVE, true);
    plot.dot({report.least_sink_kmh, report.least_sink_ms}, CURVE, 4);
    cairo_destroy(cr);
    return surface;
}

cairo_surface_t* draw_flown_polar_chart(const FlownPolar& fit, const std::string& title,
                                        const std::optional<ComparedPolar>& compared) {
    double slowest_kmh = 1e9, fastest_kmh = 0.0, deepest_ms = 0.0, highest_ms = 0.0;
    for (const GlideSample& sample : fit.samples) highest_ms = std::max(highest_ms, sample.sink_ms);
    for (const SpeedBin& bin : fit.bins) {
        slowest_kmh = std::min(slowest_kmh, bin.airspeed_kmh), fastest_kmh = std::max(fastest_kmh, bin.airspeed_kmh);
        deepest_ms = std::min(deepest_ms, bin.sink_ms - 2.0 * bin.spread_ms);
    }
    const Axis speed = axis_around(std::max(0.0, slowest_kmh - 25.0), fastest_kmh + 25.0);
    // Up to the lift the glides met, a little of it: most samples in lift sit low in it.
    const Axis sink = axis_around(deepest_ms * 1.3, std::min(highest_ms, 1.0));

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, WIDTH, HEIGHT);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    PolarPlot plot(cr, speed, sink);
    plot.legend_bottom_left = true;
    plot.axes();
    for (const GlideSample& sample : fit.samples) plot.dot({sample.airspeed_kmh, sample.sink_ms}, SAMPLES, 2);
    if (compared)
        plot.curve([&](double kmh) { return polar_sink_ms(compared->polar, kmh); }, speed.low, speed.high, TANGENT, 1.5);
    if (fit.refusal.empty())
        plot.curve([&](double kmh) { return flown_sink_ms(fit, kmh); }, slowest_kmh, fastest_kmh, CURVE);
    for (const SpeedBin& bin : fit.bins) {
        plot.line({bin.airspeed_kmh, bin.sink_ms - bin.spread_ms}, {bin.airspeed_kmh, bin.sink_ms + bin.spread_ms}, POINTS,
                  2);
        plot.dot({bin.airspeed_kmh, bin.sink_ms}, POINTS, 4);
    }
    set_colour(cr, {0, 0, 0});
    draw_text(cr, LEFT, 30, title, 16, true);
    plot.legend(0, "samples of sink, " + std::to_string(fit.samples.size()) + " from straight glides", SAMPLES, true);
    plot.legend(1, "5 km/h bins: median and spread", POINTS, true);
    if (fit.refusal.empty())
        plot.legend(2, "fit, standard error " + formatted("%.3f", fit.standard_error_ms) + " m/s", CURVE, false);
    if (compared) plot.legend(3, compared->name, TANGENT, false);
    cairo_destroy(cr);
    return surface;
}
