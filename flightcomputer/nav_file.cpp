// The navigation file "GPSNAV.QVD": goal elevation, goal distance and ground speed from
// the navigation program.
#include "nav_file.h"

#include <cstdio>

#include "frame/lenient_number.h"
#include "frame/settings_line_reader.h"
#include "frame/shared_files.h"

namespace {

// Reads on to the line (passing the lines the computer does not use) and parses it.
double number_on_line(SettingsLineReader& reader, int line) {
    reader.read_to_line(line);  // a failed read leaves the last line's text to parse again
    return parse_lenient_double(reader.text());
}

void mark_invalid(ComputerState& state) {
    state.nav_valid = 0;
    state.goal_elevation = 0.0;
    state.goal_distance = 0.0;
    state.ground_speed = 0.0;
    state.wind = 0.0;
}

// The state from the file's lines: valid, or marked invalid.
void read_nav_lines(std::FILE* file, ComputerState& state) {
    SettingsLineReader reader(file);
    if (reader.read_to_line(NAVIGATION_LINE_VALID) && reader.contains('1')) {
        state.nav_valid = 1;
        state.goal_elevation = number_on_line(reader, NAVIGATION_LINE_GOAL_ELEVATION_M);
        state.goal_distance = number_on_line(reader, NAVIGATION_LINE_GOAL_DISTANCE_KM);
        state.ground_speed = number_on_line(reader, NAVIGATION_LINE_GROUND_SPEED_KMH);
    } else {
        mark_invalid(state);
    }
}

}  // namespace

void read_nav_file(ComputerState& state) {
    if (!with_shared_file_for_reading(NAVIGATION_FILE_NAME, [&](std::FILE* file) { read_nav_lines(file, state); }))
        mark_invalid(state);
}
