// The settings file "T-KOR.QVD" through which the variometer follows the computer.
#include "settings_file.h"

#include <cmath>
#include <cstdio>

#include "frame/regular_file.h"
#include "frame/remembered_format.h"
#include "frame/shared_files.h"

namespace {

// What one line of the file holds, without its line feed.
std::string line_text(const ComputerState& state, int line) {
    switch (line) {
    case SETTINGS_LINE_POWER: return state.power_on ? "1" : "0";
    case SETTINGS_LINE_VARIO_DAMPING: return std::to_string(state.vario_filter);
    case SETTINGS_LINE_VARIO_SCALE: return std::to_string(state.vario_scale);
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

std::string settings_file_text(const ComputerState& state) {
    std::string text;
    for (int line = 1; line <= SETTINGS_FILE_LINES; ++line) text += line_text(state, line) + "\n";
    return text;
}

void write_settings_file(const ComputerState& state) {
    std::FILE* file = open_regular_file(SETTINGS_FILE_NAME, "wt");
    if (file == nullptr) file = open_regular_file(SETTINGS_FILE_NAME, "at");
    if (file == nullptr) return;
    std::fputs(settings_file_text(state).c_str(), file);
    std::fclose(file);
}
