// One plot: speed over setting, with its axes, grid, legend and the climb marked.
#include "sweep_chart.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "chart_drawing.h"
#include "host/sim/cross_country_speed.h"

namespace {

constexpr int WIDTH = 900, HEIGHT = 560, LEFT = 80, RIGHT = 30, TOP = 70, BOTTOM = 70;
constexpr double PLOT_W = WIDTH - LEFT - RIGHT, PLOT_H = HEIGHT - TOP - BOTTOM;
constexpr Colour FLOWN{0.1, 0.25, 0.7}, THEORY{0.1, 0.55, 0.25}, CLIMB{0.85, 0.4, 0.0}, GRID{0.85, 0.85, 0.85},
    INK{0.15, 0.15, 0.15};

class SweepPlot : public ChartPen {
public:
    SweepPlot(cairo_t* cr, double x_low, double x_high, double y_low, double y_high)
        : ChartPen(cr), x_low_(x_low), x_high_(x_high), y_low_(y_low), y_high_(y_high) {}

    double x_of(double m) const { return LEFT + PLOT_W * (m - x_low_) / (x_high_ - x_low_); }
    double y_of(double v) const { return TOP + PLOT_H - PLOT_H * (v - y_low_) / (y_high_ - y_low_); }

    void axes(const char* x_title, const char* y_title) {
        cairo_set_line_width(cr_, 1);
        const double x_step = tick_step(x_high_ - x_low_), y_step = tick_step(y_high_ - y_low_);
        for (double m = x_low_; m <= x_high_ + 1e-9; m += x_step) {
            colour(GRID);
            line(x_of(m), TOP, x_of(m), TOP + PLOT_H);
            colour(INK);
            const std::string label = tick_label(m, x_step);
            text(x_of(m) - text_width(label, 11) / 2, TOP + PLOT_H + 16, label, 11);
        }
        for (double v = y_low_; v <= y_high_ + 1e-9; v += y_step) {
            colour(GRID);
            line(LEFT, y_of(v), LEFT + PLOT_W, y_of(v));
            colour(INK);
            const std::string label = tick_label(v, y_step);
            text(LEFT - 8 - text_width(label, 11), y_of(v) + 4, label, 11);
        }
        colour({0.55, 0.55, 0.55});
        cairo_rectangle(cr_, LEFT + 0.5, TOP + 0.5, PLOT_W, PLOT_H);
        cairo_stroke(cr_);
        colour(INK);
        text(LEFT + PLOT_W / 2 - text_width(x_title, 13) / 2, HEIGHT - 24, x_title, 13);
        upward_text(22, TOP + PLOT_H / 2 + text_width(y_title, 13) / 2, y_title, 13);
    }

    void line(double x0, double y0, double x1, double y1) {
        cairo_move_to(cr_, x0, y0);
        cairo_line_to(cr_, x1, y1);
        cairo_stroke(cr_);
    }

    void dashed(bool on) {
        const double dash[] = {6, 4};
        cairo_set_dash(cr_, dash, on ? 2 : 0, 0);
    }

    void dot(double x, double y) {
        cairo_arc(cr_, x, y, 4.5, 0, 2 * M_PI);
        cairo_fill(cr_);
    }

    // A legend entry at (x, y): a short line (or a dot) and its text; returns where the next starts.
    double legend(double x, double y, Colour c, bool is_dashed, bool with_dot, const std::string& what) {
        colour(c);
        cairo_set_line_width(cr_, 2);
        dashed(is_dashed);
        line(x, y - 4, x + 24, y - 4);
        dashed(false);
        if (with_dot) dot(x + 12, y - 4);
        colour(INK);
        text(x + 30, y, what, 12);
        return x + 30 + text_width(what, 12) + 24;
    }

private:
    double x_low_, x_high_, y_low_, y_high_;
};

}  // namespace

void write_sweep_chart(const std::vector<SweepRow>& rows, const GliderPolar& polar, const std::filesystem::path& png) {
    double climb_ms = 0.0;
    for (const SweepRow& row : rows) climb_ms += row.climb_ms / double(std::max<size_t>(1, rows.size()));
    double m_low = rows.empty() ? 0.0 : rows.front().maccready_ms, m_high = rows.empty() ? 4.0 : rows.back().maccready_ms;
    m_low = std::min(m_low, climb_ms), m_high = std::max(m_high, climb_ms);
    if (m_high - m_low < 0.5) m_low -= 0.25, m_high += 0.25;
    const double x_step = tick_step(m_high - m_low);
    const double x_low = std::max(0.0, std::floor(m_low / x_step) * x_step), x_high = std::ceil(m_high / x_step) * x_step;

    // The theory's curve over the whole axis, the flown speeds, and room around them.
    std::vector<std::pair<double, double>> curve;
    for (double m = x_low; m <= x_high + 1e-9; m += (x_high - x_low) / 200.0)
        curve.emplace_back(m, cross_country_speed_kmh(polar, m, climb_ms));
    double low = 1e300, high = -1e300;
    for (const auto& [m, v] : curve) low = std::min(low, v), high = std::max(high, v);
    for (const SweepRow& row : rows) low = std::min(low, row.speed_kmh), high = std::max(high, row.speed_kmh);
    const auto [y_low, y_high] = axis_around(low, high);

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, WIDTH, HEIGHT);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    SweepPlot plot(cr, x_low, x_high, y_low, y_high);
    plot.colour({0, 0, 0});
    plot.text(LEFT, 26, "Cross-country speed over the MacCready setting", 15, true);
    plot.axes("MacCready setting on the flight computer [m/s]", "average cross-country speed [km/h]");

    // The achieved climb: where the theory says the setting pays best.
    char climb_text[64];
    std::snprintf(climb_text, sizeof climb_text, "achieved climb %.2f m/s", climb_ms);
    plot.colour(CLIMB);
    cairo_set_line_width(cr, 1.5);
    plot.dashed(true);
    plot.line(plot.x_of(climb_ms), TOP, plot.x_of(climb_ms), TOP + PLOT_H);
    plot.dashed(false);
    plot.text(plot.x_of(climb_ms) + 5, TOP + 14, climb_text, 12);

    plot.colour(THEORY);
    cairo_set_line_width(cr, 2);
    plot.dashed(true);
    for (size_t i = 0; i < curve.size(); ++i) {
        if (i == 0) cairo_move_to(cr, plot.x_of(curve[i].first), plot.y_of(curve[i].second));
        else cairo_line_to(cr, plot.x_of(curve[i].first), plot.y_of(curve[i].second));
    }
    cairo_stroke(cr);
    plot.dashed(false);

    plot.colour(FLOWN);
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i == 0) cairo_move_to(cr, plot.x_of(rows[i].maccready_ms), plot.y_of(rows[i].speed_kmh));
        else cairo_line_to(cr, plot.x_of(rows[i].maccready_ms), plot.y_of(rows[i].speed_kmh));
    }
    cairo_stroke(cr);
    for (const SweepRow& row : rows) plot.dot(plot.x_of(row.maccready_ms), plot.y_of(row.speed_kmh));

    double x = LEFT;
    x = plot.legend(x, 50, FLOWN, false, true, "flown by the instrument pilot");
    plot.legend(x, 50, THEORY, true, false, "theory: V(m) Wc / (Wc - w(V(m))) at the achieved climb");
    cairo_destroy(cr);
    write_chart(surface, png);
}
