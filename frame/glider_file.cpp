// Judging, reading and writing the glider file.
#include "glider_file.h"

#include <cmath>
#include <cstdio>

#include "fixed_format.h"
#include "lenient_number.h"
#include "shared_files.h"

namespace {

std::string number_text(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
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
    const PolarFault fault = polar_fault(polar);
    switch (fault.kind) {
        case PolarFault::NONE: return {};
        case PolarFault::NOT_FINITE: return on_line(fault.line, "not a finite number");
        case PolarFault::A_NOT_NEGATIVE: return on_line(fault.line, "a must be below 0, not " + number_text(fault.value));
        case PolarFault::OUT_OF_RANGE: break;
    }
    const std::string refusal = std::string(fault.what) + " must be from " + number_text(fault.low) + " to " +
                                number_text(fault.high) + " " + fault.unit + ", not " + number_text(fault.value);
    return fault.line == 0 ? refusal : on_line(fault.line, refusal);
}

namespace {

GliderFileReading judged(const GliderPolar& polar, std::size_t lines) {
    GliderFileReading reading{polar, {}};
    if (lines == 0)
        reading.refusal = "the file is empty";
    else if (lines < std::size_t(GLIDER_FILE_LINES))
        reading.refusal = "the file ends after " + std::to_string(lines) + " of its five lines";
    else
        reading.refusal = polar_refusal(polar);
    return reading;
}

}  // namespace

GliderFileReading parse_glider_file(const std::vector<std::string_view>& lines) {
    double numbers[GLIDER_FILE_LINES] = {};
    for (std::size_t i = 0; i < lines.size() && i < std::size_t(GLIDER_FILE_LINES); ++i)
        numbers[i] = parse_lenient_double(lines[i]);
    return judged({numbers[GLIDER_LINE_A - 1], numbers[GLIDER_LINE_B - 1], numbers[GLIDER_LINE_C - 1],
                   numbers[GLIDER_LINE_MASS_KG - 1], numbers[GLIDER_LINE_WING_AREA_M2 - 1]},
                  lines.size());
}

std::string glider_file_text(const GliderPolar& polar) {
    std::string text;
    for (const double number : {polar.a, polar.b, polar.c, polar.mass_kg, polar.wing_area_m2})
        text += fitting_number(number, SHARED_FILE_LINE_CHARS - 1) + "\n";
    return text;
}

GliderFileReading read_glider_file(const char* name) {
    const GliderFileNumbers read = read_glider_file_numbers(name);
    if (!read.opened) return {read.polar, "the file cannot be opened"};
    return judged(read.polar, std::size_t(read.lines));
}
