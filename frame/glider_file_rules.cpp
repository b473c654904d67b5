// The glider file's rules and its reading, without text.
#include "glider_file_rules.h"

#include <cmath>
#include <cstdio>

#include "lenient_number.h"
#include "settings_line_reader.h"
#include "shared_files.h"

namespace {

PolarFault out_of(double value, double low, double high, int line, const char* what, const char* unit) {
    if (value >= low && value <= high) return {};
    return {PolarFault::OUT_OF_RANGE, line, what, unit, value, low, high};
}

}  // namespace

PolarFault polar_fault(const GliderPolar& polar) {
    const double numbers[] = {polar.a, polar.b, polar.c, polar.mass_kg, polar.wing_area_m2};
    for (int line = GLIDER_LINE_A; line <= GLIDER_FILE_LINES; ++line)
        if (!std::isfinite(numbers[line - 1])) return {PolarFault::NOT_FINITE, line, "", "", numbers[line - 1], 0, 0};
    if (!(polar.a < 0.0)) return {PolarFault::A_NOT_NEGATIVE, GLIDER_LINE_A, "a", "", polar.a, 0, 0};
    if (PolarFault fault = out_of(polar.mass_kg, GLIDER_MASS_MIN_KG, GLIDER_MASS_MAX_KG, GLIDER_LINE_MASS_KG,
                                  "the glider mass", "kg");
        fault.kind != PolarFault::NONE)
        return fault;
    if (PolarFault fault = out_of(polar.wing_area_m2, WING_AREA_MIN_M2, WING_AREA_MAX_M2, GLIDER_LINE_WING_AREA_M2,
                                  "the wing area", "m^2");
        fault.kind != PolarFault::NONE)
        return fault;
    const double least_sink_kmh = min_sink_speed_kmh(polar);
    if (PolarFault fault = out_of(least_sink_kmh, MIN_SINK_SPEED_MIN_KMH, MIN_SINK_SPEED_MAX_KMH, 0,
                                  "the speed of least sink", "km/h");
        fault.kind != PolarFault::NONE)
        return fault;
    return out_of(polar_sink_ms(polar, least_sink_kmh), MIN_SINK_LOWEST_MS, MIN_SINK_HIGHEST_MS, 0, "the least sink",
                  "m/s");
}

bool GliderFileNumbers::taken() const {
    return opened && lines == GLIDER_FILE_LINES && polar_fault(polar).kind == PolarFault::NONE;
}

GliderFileNumbers read_glider_file_numbers(const char* name) {
    GliderFileNumbers read;
    double* const numbers[] = {&read.polar.a, &read.polar.b, &read.polar.c, &read.polar.mass_kg,
                               &read.polar.wing_area_m2};
    read.opened = with_shared_file_for_reading(name, [&](std::FILE* file) {
        SettingsLineReader reader(file);
        while (read.lines < GLIDER_FILE_LINES && reader.read_line())
            *numbers[read.lines++] = parse_lenient_double(reader.text());
    });
    return read;
}

GliderPolar polar_in_force(const char* name) {
    const GliderFileNumbers read = read_glider_file_numbers(name);
    return read.taken() ? read.polar : GliderPolar{};
}
