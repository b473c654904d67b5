// The settings file "T-KOR.QVD" through which the variometer follows the computer.
#include "settings_file.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "frame/shared_file_stream.h"
#include "frame/remembered_format.h"
#include "frame/shared_files.h"

namespace {

// Room for a 32-bit number in decimal and its terminating zero.
using NumberText = char[12];

const char* decimal_text(NumberText& text, int32_t value) {
    *std::to_chars(text, text + sizeof text - 1, value).ptr = '\0';
    return text;
}

// What one line of the file holds, without its line feed; a number is written into number.
const char* line_text(const ComputerState& state, int line, NumberText& number) {
    switch (line) {
    case SETTINGS_LINE_POWER: return state.power_on ? "1" : "0";
    case SETTINGS_LINE_VARIO_DAMPING: return decimal_text(number, state.vario_filter);
    case SETTINGS_LINE_VARIO_SCALE: return decimal_text(number, state.vario_scale);
    case SETTINGS_LINE_COMPENSATION: {
        // The buttons keep compensation within 0.0 to 9.9; a value that is not a number
        // would still never reach the variometer as "nan".
        const double compensation = std::isfinite(state.compensation) ? state.compensation : 0.0;
        // Rewritten every frame, it changes only when a button is pressed.
        static constinit RememberedFormat compensation_text("%3.1f");
        return compensation_text.text(compensation);
    }
    default: return "";
    }
}

}  // namespace

static_assert(SETTINGS_FILE_LINES == 4, "SettingsFileText::MAX_CHARS makes room for four lines");

SettingsFileText settings_file_text(const ComputerState& state) {
    SettingsFileText text;
    char* end = text.chars;
    for (int line = 1; line <= SETTINGS_FILE_LINES; ++line) {
        NumberText number;
        for (const char* c = line_text(state, line, number); *c != '\0'; ++c) *end++ = *c;
        *end++ = '\n';
    }
    *end = '\0';
    return text;
}

void write_settings_file(const ComputerState& state) {
    const SettingsFileText text = settings_file_text(state);
    const auto write = [&](std::FILE* file) { std::fputs(text.chars, file); };
    if (!with_shared_file(SETTINGS_FILE_NAME, "wt", write)) with_shared_file(SETTINGS_FILE_NAME, "at", write);
}
