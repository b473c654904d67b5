// The figures of a polar at a mass, from the file the computer will read.
#include "polar_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <vector>

#include "frame/glider_file.h"
#include "host/sim/glider_polar.h"

namespace {

std::string formatted(const char* format, double value) {
    char text[48];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::vector<std::string_view> lines_of(const std::string& text) {
    std::vector<std::string_view> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size() - 1);
        lines.push_back(std::string_view(text).substr(start, end + 1 - start));
        start = end + 1;
    }
    return lines;
}

}  // namespace

PolarReport polar_report(const std::string& glider, const ThreePointPolar& measured, double mass_kg) {
    PolarReport report;
    report.glider = glider;
    report.measured = measured;
    report.mass_kg = mass_kg;
    report.file_text = glider_file_text(fit_polar(measured, mass_kg));
    const GliderFileReading reading = parse_glider_file(lines_of(report.file_text));
    report.polar = reading.polar;
    report.refusal = reading.refusal;
    const GliderPolar& polar = report.polar;
    report.least_sink_kmh = min_sink_speed_kmh(polar);
    report.least_sink_ms = polar_sink_ms(polar, report.least_sink_kmh);
    report.best_glide_kmh = speed_to_fly_kmh(polar, 0.0, 0.0);
    report.best_glide_ratio = report.best_glide_kmh / 3.6 / -polar_sink_ms(polar, report.best_glide_kmh);
    for (std::size_t maccready = 0; maccready < report.speed_to_fly_kmh.size(); ++maccready)
        report.speed_to_fly_kmh[maccready] = speed_to_fly_kmh(polar, double(maccready), 0.0);
    for (const PolarPoint& point : measured.points) {
        const PolarPoint moved = point_at_mass(measured, point, mass_kg);
        report.rounding_error_ms =
            std::max(report.rounding_error_ms, std::fabs(polar_sink_ms(polar, moved.airspeed_kmh) - moved.sink_ms));
    }
    const PolarPoint first = point_at_mass(measured, measured.points[0], mass_kg);
    if (report.least_sink_kmh < first.airspeed_kmh) {
        report.least_sink_gain_ms = report.least_sink_ms - first.sink_ms;
        report.least_sink_slower_kmh = first.airspeed_kmh - report.least_sink_kmh;
    }
    return report;
}

std::string polar_report_text(const PolarReport& r) {
    std::string text = r.glider + " at " + formatted("%g", r.mass_kg) + " kg (reference mass " +
                       formatted("%g", r.measured.reference_mass_kg) + " kg, water ballast up to " +
                       formatted("%g", r.measured.max_ballast_l) + " l), wing area " +
                       formatted("%g", r.measured.wing_area_m2) + " m^2\n";
    text += "  GLIDER.QVD     ";
    for (std::size_t start = 0; start < r.file_text.size(); start = r.file_text.find('\n', start) + 1)
        text += " " + r.file_text.substr(start, r.file_text.find('\n', start) - start);
    text += "\n  least sink      " + formatted("%.3f", -r.least_sink_ms) + " m/s at " +
            formatted("%.1f", r.least_sink_kmh) + " km/h\n";
    text += "  best glide      1:" + formatted("%.1f", r.best_glide_ratio) + " at " +
            formatted("%.1f", r.best_glide_kmh) + " km/h\n";
    text += "  speed to fly    at MacCready";
    for (std::size_t maccready = 0; maccready < r.speed_to_fly_kmh.size(); ++maccready)
        text += std::string(maccready ? "," : "") + " " + std::to_string(maccready) + ": " +
                formatted("%.0f", r.speed_to_fly_kmh[maccready]);
    text += " km/h\n";
    text += "  rounding        the file's sink differs by at most " + formatted("%.5f", r.rounding_error_ms) +
            " m/s at the three measured points\n";
    return text;
}

std::string least_sink_warning(const PolarReport& r) {
    if (r.least_sink_gain_ms < LEAST_SINK_GAIN_WORTH_A_WARNING_MS) return {};
    const PolarPoint first = point_at_mass(r.measured, r.measured.points[0], r.mass_kg);
    return r.glider + ": the parabola's least sink, " + formatted("%.3f", -r.least_sink_ms) + " m/s at " +
           formatted("%.1f", r.least_sink_kmh) + " km/h, lies below the first measured point (" +
           formatted("%.3f", -first.sink_ms) + " m/s at " + formatted("%.1f", first.airspeed_kmh) +
           " km/h at this mass): " + formatted("%.3f", r.least_sink_gain_ms) + " m/s less sink and " +
           formatted("%.1f", r.least_sink_slower_kmh) +
           " km/h slower than anything measured. There the parabola guesses, and the computer's slowest speed to "
           "fly follows it";
}

std::string flying_mass_warning(const std::string& glider, const ThreePointPolar& measured, double mass_kg) {
    const double lightest_kg = measured.reference_mass_kg, heaviest_kg = lightest_kg + measured.max_ballast_l;
    if (mass_kg >= lightest_kg && mass_kg <= heaviest_kg) return {};
    const bool above = mass_kg > heaviest_kg;
    return glider + " at " + formatted("%g", mass_kg) + " kg: " +
           formatted("%g", above ? mass_kg - heaviest_kg : lightest_kg - mass_kg) + " kg " +
           (above ? "above" : "below") + " what its polar covers, " + formatted("%g", lightest_kg) +
           " kg (its reference mass) to " + formatted("%g", heaviest_kg) + " kg (with its " +
           formatted("%g", measured.max_ballast_l) +
           " l of water ballast); the figures there are the polar scaled beyond what was measured, and a glider "
           "that heavy or light may not fly at all";
}
