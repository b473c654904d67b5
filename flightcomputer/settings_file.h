// The settings file "T-KOR.QVD" through which the variometer follows the computer.
#pragma once

#include <cstddef>

#include "computer_state.h"

// The file's text, held in place: every line fits its room, a number 11 characters, the
// compensation 39 as RememberedFormat cuts it, and each its line feed.
struct SettingsFileText {
    static constexpr std::size_t MAX_CHARS = 2 + 12 + 12 + 40;
    char chars[MAX_CHARS + 1];
};

// The file's four lines, each ended by a line feed: "1" or "0" for the power, the filter
// and scale as one digit each, the compensation with one decimal ("1\n2\n2\n4.0\n" at
// load, switched on). Which line holds which is SETTINGS_LINE_ in frame/shared_files.h.
SettingsFileText settings_file_text(const ComputerState& state);

// Rewrites SETTINGS_FILE_NAME in the current directory in full from the state, in text
// mode; when it cannot be emptied for writing it is appended to instead, and when it
// cannot be opened at all (a pipe, a device or a folder of that name cannot) nothing is
// written (the variometer then keeps what it last read).
void write_settings_file(const ComputerState& state);
