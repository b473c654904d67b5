// Pure formatters of our log's records: values in, the format's characters out.
#include "igc_records.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "igc_coordinates.h"
#include "igc_date.h"
#include "igc_extensions.h"
#include "igc_header_fields.h"
#include "igc_text.h"

namespace flightdata {

namespace {

// A whole number in width characters: zeros on the left, below zero a minus and width - 1
// digits ("-0012"); beyond what fits, the nearest that does.
void append_number(std::string& out, double value, int width) {
    long long limit = 1;
    for (int i = 0; i < width; ++i) limit *= 10;
    const long long most = limit - 1;
    const long long least = -(limit / 10 - 1);
    const long long number = std::isfinite(value) ? std::clamp(std::llround(value), least, most) : 0;
    char text[32];
    if (number < 0) std::snprintf(text, sizeof text, "-%0*lld", width - 1, -number);
    else std::snprintf(text, sizeof text, "%0*lld", width, number);
    out += text;
}

// A record: its start, then free text in what is left of the line.
std::string with_text(std::string start, std::string_view text) {
    const std::size_t room = start.size() < IGC_LINE_MAX_CHARS ? IGC_LINE_MAX_CHARS - start.size() : 0;
    return start + igc_free_text(text, room);
}

std::string code_text(std::string_view text, std::size_t chars, char filler) {
    std::string code;
    for (const char c : igc_free_text(text, 64))
        if (code.size() < chars && ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) code += c;
    code.resize(chars, filler);
    return code;
}

std::string task_point(const std::optional<IgcTaskPoint>& point, std::string_view otherwise) {
    std::string line = "C";
    const GeoPosition position = point ? point->position : GeoPosition{};
    append_igc_latitude(line, position.latitude_deg);
    append_igc_longitude(line, position.longitude_deg);
    return with_text(std::move(line), point ? std::string_view(point->name) : otherwise);
}

double written_value(const IgcExtensionCode& code, const IgcReadings& readings) {
    const std::optional<double>& reading = readings.*code.reading;
    if (!reading) return 0.0;
    // Rounded first, so that 359.6° is written as 000, never 360.
    if (code.unit == "deg") return std::fmod(std::fmod(std::round(*reading), 360.0) + 360.0, 360.0);
    return *reading;
}

}  // namespace

std::string igc_a_record(const IgcHeader& header) {
    std::string line = "A" + code_text(header.manufacturer, 3, 'X') + code_text(header.serial, 3, '0');
    return header.program.empty() ? line : with_text(line + "-", header.program);
}

std::vector<std::string> igc_h_records(const IgcHeader& header) {
    char number[8];
    std::snprintf(number, sizeof number, "%02d", std::clamp(header.flight_number, 1, 99));
    std::vector<std::string> lines{"HFDTEDATE:" + igc_date_digits(header.date) + "," + number};
    for (const IgcHeaderField& field : igc_header_fields())
        if (field.written)
            lines.push_back(with_text("HF" + std::string(field.code) + std::string(field.long_name) + ":", header.*field.text));
    return lines;
}

std::string igc_i_record() {
    const auto written = igc_written_extensions();
    char text[16];
    std::snprintf(text, sizeof text, "I%02d", static_cast<int>(written.size()));
    std::string line = text;
    int byte = 36;  // after the fix's 35 bytes
    for (const IgcWrittenExtension& extension : written) {
        std::snprintf(text, sizeof text, "%02d%02d", byte, byte + extension.width - 1);
        line += text;
        line += extension.code;
        byte += extension.width;
    }
    return line;
}

std::vector<std::string> igc_c_records(const IgcTask& task) {
    const int seconds = ((task.declared_utc_s % 86400) + 86400) % 86400;
    char text[48];
    std::snprintf(text, sizeof text, "C%s%02d%02d%02d0000000000%02d", igc_date_digits(task.declared_date).c_str(),
                  seconds / 3600, seconds / 60 % 60, seconds % 60,
                  static_cast<int>(std::min<std::size_t>(task.turnpoints.size(), 99)));
    std::vector<std::string> lines{with_text(text, task.name)};
    lines.push_back(task_point(task.takeoff, "TAKEOFF"));
    lines.push_back(task_point(task.start, "START"));
    for (const IgcTaskPoint& point : task.turnpoints) lines.push_back(task_point(point, "TURNPOINT"));
    lines.push_back(task_point(task.finish, "FINISH"));
    lines.push_back(task_point(task.landing, "LANDING"));
    return lines;
}

void append_igc_b_record(std::string& out, const IgcFix& fix) {
    const int seconds = ((fix.utc_s % 86400) + 86400) % 86400;
    char time[16];
    std::snprintf(time, sizeof time, "B%02d%02d%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    out += time;
    append_igc_latitude(out, fix.position.latitude_deg);
    append_igc_longitude(out, fix.position.longitude_deg);
    out += fix.valid ? 'A' : 'V';
    append_number(out, fix.pressure_altitude_m, 5);
    append_number(out, fix.gnss_altitude_m.value_or(0.0), 5);
    for (const IgcWrittenExtension& extension : igc_written_extensions()) {
        double value = written_value(*find_igc_extension_code(extension.code), fix.readings);
        for (int i = 0; i < extension.decimals; ++i) value *= 10.0;
        append_number(out, value, extension.width);
    }
}

std::vector<std::string> igc_l_records(std::string_view manufacturer, std::string_view text) {
    const std::string start = "L" + code_text(manufacturer, 3, 'X');
    const std::size_t room = IGC_LINE_MAX_CHARS - start.size();
    std::string rest = igc_free_text(text, std::string::npos);
    std::vector<std::string> lines;
    while (!rest.empty()) {
        std::size_t cut = rest.size() <= room ? rest.size() : rest.rfind(' ', room);
        if (cut == std::string::npos || cut == 0) cut = std::min(room, rest.size());
        lines.push_back(start + rest.substr(0, cut));
        rest = igc_free_text(rest.substr(cut), std::string::npos);
    }
    return lines;
}

}  // namespace flightdata
