// Four strips over a shared, labelled time axis, each with its own scale, ticks, grid and
// units and a legend for its lines; the pilot's moments as bands behind them, with a key
// to their colours, and the snapshots as marks across them.
#include "flight_chart.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "chart_drawing.h"
#include "moment_labels.h"

namespace {

constexpr int WIDTH = 1400, MARGIN_LEFT = 90, MARGIN_RIGHT = 30, TOP = 44, STRIP_HEIGHT = 170, GAP = 30,
              BOTTOM = 56;
constexpr double PLOT_WIDTH = WIDTH - MARGIN_LEFT - MARGIN_RIGHT;

// A line of a strip: its legend text, its value for a sample (NaN: not drawn there).
struct Series {
    const char* legend;
    std::function<double(const ChartSample&)> value;
    Colour colour;
    bool dashed = false;
};

// The range that holds every value of the series, and the extra levels, widened to whole ticks.
Axis axis_for(const FlightChartData& chart, const std::vector<Series>& series, std::vector<double> extra) {
    double low = 1e300, high = -1e300;
    for (const auto& s : chart.samples)
        for (const Series& line : series)
            if (const double v = line.value(s); std::isfinite(v)) low = std::min(low, v), high = std::max(high, v);
    for (double v : extra) low = std::min(low, v), high = std::max(high, v);
    return axis_around(low, high);
}

class Chart : public ChartPen {
public:
    Chart(cairo_t* cr, const FlightChartData& data, double t_end) : ChartPen(cr), data_(data), t_end_(t_end) {}

    double x_of(double t) const { return MARGIN_LEFT + PLOT_WIDTH * t / t_end_; }

    // The pilot's moments as light bands with their names above the first strip, each name
    // inside its own band (the last one's also in the margin right of the plot) or left out
    // where it does not fit (moment_labels.h).
    void moments(double top, double bottom) {
        std::vector<MomentBand> bands;
        for (size_t i = 0; i < data_.moments.size(); ++i) {
            const double to = i + 1 < data_.moments.size() ? x_of(data_.moments[i + 1].from_s) : x_of(t_end_);
            bands.push_back({x_of(data_.moments[i].from_s), to, text_width(data_.moments[i].name, 11)});
        }
        const std::vector<std::optional<double>> name_xs = moment_name_xs(bands, WIDTH - 4);
        for (size_t i = 0; i < bands.size(); ++i) {
            colour(moment_colour(data_.moments[i].name));
            cairo_rectangle(cr_, bands[i].from_x, top, bands[i].to_x - bands[i].from_x, bottom - top);
            cairo_fill(cr_);
            if (!name_xs[i]) continue;
            colour({0.25, 0.25, 0.25});
            text(*name_xs[i], top - 4, data_.moments[i].name, 11);
        }
    }

    // The key to the bands' colours, each moment the flight had once, in the order first
    // flown, at the top left: a band too short for its name is told by its colour.
    void moments_key(double baseline) {
        std::vector<std::string> names;
        for (const ChartMoment& moment : data_.moments)
            if (std::find(names.begin(), names.end(), moment.name) == names.end()) names.push_back(moment.name);
        if (names.empty()) return;
        colour({0.25, 0.25, 0.25});
        const std::string title = "phases:";
        text(MARGIN_LEFT, baseline, title, 11);
        double x = MARGIN_LEFT + text_width(title, 11) + 8;
        for (const std::string& name : names) {
            colour(moment_colour(name));
            cairo_rectangle(cr_, x + 0.5, baseline - 9.5, 16, 10);
            cairo_fill_preserve(cr_);
            colour({0.6, 0.6, 0.6});
            cairo_set_line_width(cr_, 1);
            cairo_stroke(cr_);
            colour({0.25, 0.25, 0.25});
            text(x + 21, baseline, name, 11);
            x += 21 + text_width(name, 11) + 14;
        }
    }

    // The snapshots as dashed lines across every strip, named at the foot in bold, to read
    // over the speed command's bars.
    void snapshots(double top, double bottom) {
        const double dash[] = {4, 3};
        for (const ChartMark& mark : data_.snapshots) {
            const double x = x_of(mark.time_s);
            colour({0.35, 0.1, 0.5});
            cairo_set_dash(cr_, dash, 2, 0);
            cairo_set_line_width(cr_, 1);
            cairo_move_to(cr_, x + 0.5, top);
            cairo_line_to(cr_, x + 0.5, bottom);
            cairo_stroke(cr_);
            cairo_set_dash(cr_, nullptr, 0, 0);
            upward_text(x + 3, bottom - 4, mark.name, 11, true);
        }
    }

    // A strip: frame, grid and ticks in its unit, its lines and their legend.
    void strip(double y0, const char* title, const char* unit, const std::vector<Series>& series, Axis axis,
               const std::vector<std::pair<double, Series>>& levels = {}) {
        const auto y_of = [&](double v) { return y0 + STRIP_HEIGHT - STRIP_HEIGHT * (v - axis.low) / (axis.high - axis.low); };
        grid(y0, axis, unit, y_of);
        for (const auto& [level, look] : levels) {
            line_style(look);
            cairo_move_to(cr_, MARGIN_LEFT, y_of(level));
            cairo_line_to(cr_, MARGIN_LEFT + PLOT_WIDTH, y_of(level));
            cairo_stroke(cr_);
            cairo_set_dash(cr_, nullptr, 0, 0);
        }
        for (const Series& line : series) {
            line_style(line);
            bool drawing = false;
            for (const ChartSample& s : data_.samples) {
                const double v = line.value(s);
                if (!std::isfinite(v)) {
                    drawing = false;
                    continue;
                }
                if (drawing) cairo_line_to(cr_, x_of(s.time_s), y_of(v));
                else cairo_move_to(cr_, x_of(s.time_s), y_of(v));
                drawing = true;
            }
            cairo_stroke(cr_);
            cairo_set_dash(cr_, nullptr, 0, 0);
        }
        // A line with no value anywhere (a replayed log has no target or air's own climb) has no legend.
        std::vector<Series> legend;
        for (const Series& line : series)
            if (std::any_of(data_.samples.begin(), data_.samples.end(),
                            [&](const ChartSample& s) { return std::isfinite(line.value(s)); }))
                legend.push_back(line);
        for (const auto& level : levels) legend.push_back(level.second);
        heading(y0, title, legend);
    }

    // The speed command as bars: PULL below the centre line, PUSH above, one to four.
    void speed_command_strip(double y0) {
        const Axis axis{-4, 4};
        const auto y_of = [&](double v) { return y0 + STRIP_HEIGHT - STRIP_HEIGHT * (v - axis.low) / (axis.high - axis.low); };
        frame(y0);
        colour({0.82, 0.82, 0.82});
        for (int bars = -4; bars <= 4; ++bars) hline(y_of(bars));
        colour({0.2, 0.2, 0.2});
        for (int bars = -4; bars <= 4; bars += 2) {
            const std::string label = bars < 0 ? "PULL " + std::to_string(-bars) : bars > 0 ? "PUSH " + std::to_string(bars) : "0";
            text(MARGIN_LEFT - 8 - text_width(label, 11), y_of(bars) + 4, label, 11);
        }
        const double bar_width = std::max(1.0, PLOT_WIDTH / std::max(1.0, t_end_));
        for (const ChartSample& s : data_.samples) {
            if (s.speed_command == 0) continue;  // blank: off, or not shown
            const int bars = s.speed_command < 5 ? -(5 - s.speed_command) : s.speed_command - 5;
            if (bars == 0) {
                colour({0.45, 0.45, 0.45});
                cairo_rectangle(cr_, x_of(s.time_s), y_of(0) - 1, bar_width, 2);
            } else {
                colour(bars < 0 ? Colour{0.75, 0.3, 0.1} : Colour{0.1, 0.45, 0.75});
                cairo_rectangle(cr_, x_of(s.time_s), std::min(y_of(0), y_of(bars)), bar_width, std::fabs(y_of(bars) - y_of(0)));
            }
            cairo_fill(cr_);
        }
        heading(y0, "speed command on the flight computer (PULL: fly slower, PUSH: faster; blank while not shown)", {});
    }

    void time_axis(double y) {
        const double step_s = tick_step(t_end_ / 60.0) * 60.0;
        for (double t = 0; t <= t_end_ + 1e-6; t += step_s) {
            const double x = x_of(t);
            colour({0.2, 0.2, 0.2});
            cairo_move_to(cr_, x + 0.5, y);
            cairo_line_to(cr_, x + 0.5, y + 5);
            cairo_stroke(cr_);
            char label[16];
            std::snprintf(label, sizeof label, "%g", t / 60.0);
            text(x - text_width(label) / 2, y + 18, label);
        }
        const std::string title = "simulated time [min]";
        text(MARGIN_LEFT + PLOT_WIDTH / 2 - text_width(title, 13) / 2, y + 38, title, 13);
    }

    void vertical_grid(double top, double bottom) {
        const double step_s = tick_step(t_end_ / 60.0) * 60.0;
        colour({0.85, 0.85, 0.85});
        cairo_set_line_width(cr_, 1);
        for (double t = 0; t <= t_end_ + 1e-6; t += step_s) {
            cairo_move_to(cr_, x_of(t) + 0.5, top);
            cairo_line_to(cr_, x_of(t) + 0.5, bottom);
        }
        cairo_stroke(cr_);
    }

private:
    static Colour moment_colour(const std::string& name) {
        if (name == "climb") return {0.93, 0.97, 0.89};
        if (name == "final-glide") return {0.89, 0.93, 0.98};
        if (name == "arrived") return {0.97, 0.94, 0.86};
        if (name == "pilot-off") return {0.94, 0.94, 0.94};
        if (name == "tow") return {0.96, 0.92, 0.96};
        return {1.0, 1.0, 1.0};  // cruise: the page's own white
    }

    void line_style(const Series& line) {
        colour(line.colour);
        cairo_set_line_width(cr_, 1.6);
        const double dash[] = {6, 4};
        if (line.dashed) cairo_set_dash(cr_, dash, 2, 0);
    }

    void hline(double y) {
        cairo_set_line_width(cr_, 1);
        cairo_move_to(cr_, MARGIN_LEFT, std::floor(y) + 0.5);
        cairo_line_to(cr_, MARGIN_LEFT + PLOT_WIDTH, std::floor(y) + 0.5);
        cairo_stroke(cr_);
    }

    void frame(double y0) {
        colour({0.55, 0.55, 0.55});
        cairo_set_line_width(cr_, 1);
        cairo_rectangle(cr_, MARGIN_LEFT + 0.5, y0 + 0.5, PLOT_WIDTH, STRIP_HEIGHT);
        cairo_stroke(cr_);
    }

    template <typename YOf>
    void grid(double y0, Axis axis, const char* unit, YOf y_of) {
        frame(y0);
        const double step = tick_step(axis.high - axis.low);
        for (double v = axis.low; v <= axis.high + step * 1e-6; v += step) {
            colour(std::fabs(v) < step * 1e-6 ? Colour{0.55, 0.55, 0.55} : Colour{0.85, 0.85, 0.85});
            hline(y_of(v));
            const std::string label = tick_label(v, step);
            colour({0.2, 0.2, 0.2});
            text(MARGIN_LEFT - 8 - text_width(label, 11), y_of(v) + 4, label, 11);
        }
        draw_upward_text(cr_, 16, y0 + STRIP_HEIGHT / 2.0, unit);
    }

    // The strip's title and, after it, a sample of each line with its legend.
    void heading(double y0, const char* title, const std::vector<Series>& legend) {
        colour({0, 0, 0});
        text(MARGIN_LEFT, y0 - 8, title, 13, true);
        double x = MARGIN_LEFT + text_width(title, 13, true) + 24;
        for (const Series& line : legend) {
            line_style(line);
            cairo_move_to(cr_, x, y0 - 12);
            cairo_line_to(cr_, x + 22, y0 - 12);
            cairo_stroke(cr_);
            cairo_set_dash(cr_, nullptr, 0, 0);
            colour({0.15, 0.15, 0.15});
            text(x + 27, y0 - 8, line.legend, 12);
            x += 27 + text_width(line.legend) + 18;
        }
    }

    const FlightChartData& data_;
    double t_end_;
};

}  // namespace

void write_flight_chart(const FlightChartData& data, const std::filesystem::path& png) {
    constexpr int STRIPS = 4;
    const int height = TOP + STRIPS * (STRIP_HEIGHT + GAP) + BOTTOM;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, WIDTH, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    const double t_end = data.samples.empty() ? 1.0 : std::max(1.0, data.samples.back().time_s);
    Chart chart(cr, data, t_end);
    const double top = TOP, bottom = TOP + STRIPS * (STRIP_HEIGHT + GAP) - GAP;
    chart.moments(top - 14, bottom);
    chart.moments_key(14);
    chart.vertical_grid(top, bottom);

    const Colour blue{0.1, 0.25, 0.7}, brown{0.55, 0.35, 0.15}, green{0.1, 0.55, 0.25}, orange{0.85, 0.4, 0.0},
        purple{0.5, 0.15, 0.6};
    double y = TOP;
    const Series altitude{"the glider", [](const ChartSample& s) { return s.altitude_m; }, blue};
    const Series ground{"ground", nullptr, brown};
    const Series goal{"goal and safety height", nullptr, green, true};
    chart.strip(y, "altitude", "altitude [m]", {altitude},
                axis_for(data, {altitude}, {data.ground_m, data.goal_arrival_m}),
                {{data.ground_m, ground}, {data.goal_arrival_m, goal}});
    y += STRIP_HEIGHT + GAP;
    const std::vector<Series> speeds = {
        {"indicated airspeed", [](const ChartSample& s) { return s.ias_kmh; }, blue},
        {"the pilot's target", [](const ChartSample& s) { return s.target_kmh; }, orange, true},
    };
    chart.strip(y, "airspeed", "airspeed [km/h]", speeds, axis_for(data, speeds, {}));
    y += STRIP_HEIGHT + GAP;
    const std::vector<Series> climbs = {
        {"variometer needle", [](const ChartSample& s) { return s.vario_ms; }, orange},
        {"Net readout (when a page shows it)", [](const ChartSample& s) { return s.net_readout_ms; }, purple},
        {"the air's rising speed (simulated)", [](const ChartSample& s) { return s.air_rising_ms; }, green, true},
    };
    chart.strip(y, "climb", "climb [m/s]", climbs, axis_for(data, climbs, {0.0}));
    y += STRIP_HEIGHT + GAP;
    chart.speed_command_strip(y);
    chart.snapshots(top - 14, bottom);
    if (!data.glider.empty()) {  // named at the top right, above the moments
        const std::string glider = "glider: " + data.glider;
        set_colour(cr, {0, 0, 0});
        chart.text(WIDTH - MARGIN_RIGHT - chart.text_width(glider, 13, true), 14, glider, 13, true);
    }
    chart.time_axis(bottom + 2);
    cairo_destroy(cr);
    write_chart(surface, png);
}
