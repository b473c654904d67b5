// Judging, reading and writing the glider file.
#include "glider_file.h"

#include <cmath>
#include <cstdio>

#include "fixed_format.h"
#include "lenient_number.h"
#include "settings_line_reader.h"
#include "shared_files.h"

namespace {

std::string number_text(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// "the glider mass must be from 100 to 1000 kg, not 50", or empty when value is within.
std::string out_of(double value, double low, double high, const char* what, const char* unit) {
    if (value >= low && value <= high) return {};
    return std::string(what) + " must be from " + number_text(low) + " to " + number_text(high) + " " + unit +
           ", not " + number_text(value);
}

std::string on_line(int line, const std::string& refusal) {
    return refusal.empty() ? refusal : "line " + std::to_string(line) + ": " + refusal;
}

// The value with the most decimals that keep its text within `limit` characters.
std::string fitting_number(double value, std::size_t limit) {
    char text[FIXED_TEXT_MAX_CHARS + 1];
    std::string fitting;
    for (int decimals = 9; decimals >= 0; --decimals) {
        fitting.assign(text, write_fixed(text, value, decimals));
        if (fitting.size() <= limit) break;
    }
    if (fitting.find('.') != std::string::npos) {
        fitting.erase(fitting.find_last_not_of('0') + 1);
        if (fitting.back() == '.') fitting.pop_back();
    }
    return fitting == "-0" ? "0" : fitting;
}

}  // namespace

std::string polar_refusal(const GliderPolar& polar) {
    const double numbers[] = {polar.a, polar.b, polar.c, polar.mass_kg, polar.wing_area_m2};
    for (int line = GLIDER_LINE_A; line <= GLIDER_FILE_LINES; ++line)
        if (!std::isfinite(numbers[line - 1])) return on_line(line, "not a finite number");
    if (!(polar.a < 0.0)) return on_line(GLIDER_LINE_A, "a must be below 0, not " + number_text(polar.a));
    if (auto refusal = out_of(polar.mass_kg, GLIDER_MASS_MIN_KG, GLIDER_MASS_MAX_KG, "the glider mass", "kg");
        !refusal.empty())
        return on_line(GLIDER_LINE_MASS_KG, refusal);
    if (auto refusal = out_of(polar.wing_area_m2, WING_AREA_MIN_M2, WING_AREA_MAX_M2, "the wing area", "m^2");
        !refusal.empty())
        return on_line(GLIDER_LINE_WING_AREA_M2, refusal);
    const double least_sink_kmh = min_sink_speed_kmh(polar);
    if (auto refusal = out_of(least_sink_kmh, MIN_SINK_SPEED_MIN_KMH, MIN_SINK_SPEED_MAX_KMH,
                              "the speed of least sink", "km/h");
        !refusal.empty())
        return refusal;
    return out_of(polar_sink_ms(polar, least_sink_kmh), MIN_SINK_LOWEST_MS, MIN_SINK_HIGHEST_MS, "the least sink",
                  "m/s");
}

GliderFileReading parse_glider_file(const std::vector<std::string_view>& lines) {
    double numbers[GLIDER_FILE_LINES] = {};
    for (std::size_t i = 0; i < lines.size() && i < std::size_t(GLIDER_FILE_LINES); ++i)
        numbers[i] = parse_lenient_double(lines[i]);
    GliderFileReading reading{{numbers[GLIDER_LINE_A - 1], numbers[GLIDER_LINE_B - 1], numbers[GLIDER_LINE_C - 1],
                               numbers[GLIDER_LINE_MASS_KG - 1], numbers[GLIDER_LINE_WING_AREA_M2 - 1]},
                              {}};
    if (lines.empty())
        reading.refusal = "the file is empty";
    else if (lines.size() < std::size_t(GLIDER_FILE_LINES))
        reading.refusal = "the file ends after " + std::to_string(lines.size()) + " of its five lines";
    else
        reading.refusal = polar_refusal(reading.polar);
    return reading;
}

std::string glider_file_text(const GliderPolar& polar) {
    std::string text;
    for (const double number : {polar.a, polar.b, polar.c, polar.mass_kg, polar.wing_area_m2})
        text += fitting_number(number, SHARED_FILE_LINE_CHARS - 1) + "\n";
    return text;
}

GliderFileReading read_glider_file(const char* name) {
    std::FILE* file = open_shared_file_for_reading(name);
    if (file == nullptr) return {GliderPolar{0.0, 0.0, 0.0, 0.0, 0.0}, "the file cannot be opened"};
    SettingsLineReader reader(file);
    std::vector<std::string> lines;
    while (lines.size() < std::size_t(GLIDER_FILE_LINES) && reader.read_line()) lines.emplace_back(reader.text());
    std::fclose(file);
    return parse_glider_file(std::vector<std::string_view>(lines.begin(), lines.end()));
}
