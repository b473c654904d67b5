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

// What each line of the file holds, for a line that holds something else.
constexpr const char* LINE_HOLDS[GLIDER_FILE_LINES] = {
    "a, the polar's term of the squared airspeed (below 0)", "b, the polar's term of the airspeed",
    "c, the polar's constant term", "the glider's flying mass in kg", "the wing area in m^2"};

bool starts_with_number(std::string_view line) {
    std::size_t i = line.find_first_not_of(" \t");
    if (i == std::string_view::npos) return false;
    if (line[i] == '+' || line[i] == '-') ++i;
    if (i < line.size() && line[i] == '.') ++i;
    return i < line.size() && line[i] >= '0' && line[i] <= '9';
}

std::string shown(std::string_view line) {
    std::string text;
    for (const char c : line) {
        if (c == '\n') continue;
        if (c == '\r') text += "\\r";
        else if (static_cast<unsigned char>(c) < 0x20) text += '?';
        else text += c;
    }
    return "\"" + text + "\"";
}

std::string line_note(const std::vector<std::string_view>& lines) {
    for (std::size_t i = 0; i < lines.size() && i < std::size_t(GLIDER_FILE_LINES); ++i) {
        const std::string where = "line " + std::to_string(i + 1) + " holds " + shown(lines[i]);
        if (lines[i].find(',') != std::string_view::npos)
            return where + ", a polar line's commas: the glider file holds five numbers, one a line (a, b, c, the "
                           "mass in kg, the wing area in m^2); panel polar makes it from a polar line";
        if (!starts_with_number(lines[i])) return where + ", no number: it should hold " + LINE_HOLDS[i];
    }
    return {};
}

GliderFileReading judged(const GliderPolar& polar, std::size_t lines) {
    GliderFileReading reading{polar, {}, {}};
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
    GliderFileReading reading =
        judged({numbers[GLIDER_LINE_A - 1], numbers[GLIDER_LINE_B - 1], numbers[GLIDER_LINE_C - 1],
                numbers[GLIDER_LINE_MASS_KG - 1], numbers[GLIDER_LINE_WING_AREA_M2 - 1]},
               lines.size());
    reading.line_note = line_note(lines);
    if (!reading.taken() && !reading.line_note.empty()) reading.refusal = reading.line_note + "; as read, " + reading.refusal;
    return reading;
}

GliderFileReading judge_glider_file_bytes(std::string_view bytes, GaugePlatform platform) {
    std::string read(bytes);
    if (platform == GaugePlatform::WINDOWS) {
        read = read.substr(0, read.find('\x1a'));
        std::string lf;
        for (std::size_t i = 0; i < read.size(); ++i)
            if (!(read[i] == '\r' && i + 1 < read.size() && read[i + 1] == '\n')) lf += read[i];
        read = lf;
    }
    // Through a stream as the gauge's own reader takes it: the same lines of 11 characters.
    std::FILE* file = std::tmpfile();
    if (file == nullptr) return {{0.0, 0.0, 0.0, 0.0, 0.0}, "the file cannot be judged: no temporary file", {}};
    std::fwrite(read.data(), 1, read.size(), file);
    std::rewind(file);
    std::vector<std::string> texts;
    SettingsLineReader reader(file);
    while (texts.size() < std::size_t(GLIDER_FILE_LINES) && reader.read_line()) texts.emplace_back(reader.text());
    std::fclose(file);
    return parse_glider_file(std::vector<std::string_view>(texts.begin(), texts.end()));
}

std::string glider_file_text(const GliderPolar& polar) {
    std::string text;
    for (const double number : {polar.a, polar.b, polar.c, polar.mass_kg, polar.wing_area_m2})
        text += fitting_number(number, SHARED_FILE_LINE_CHARS - 1) + "\n";
    return text;
}

GliderFileReading read_glider_file(const char* name) {
    const GliderFileNumbers read = read_glider_file_numbers(name);
    if (!read.opened) return {read.polar, "the file cannot be opened", {}};
    return judged(read.polar, std::size_t(read.lines));
}
