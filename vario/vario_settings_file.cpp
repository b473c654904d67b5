// The variometer's settings reader: four lines of the shared settings file.
#include "vario_settings_file.h"

#include <cstdio>

#include "frame/lenient_number.h"
#include "frame/settings_line_reader.h"
#include "frame/shared_files.h"

namespace {

// A line that cannot be read leaves the last line's text to parse again.
std::string_view text_of_line(SettingsLineReader& lines, int number) {
    lines.read_to_line(number);
    return lines.text();
}

// The settings from the file's lines, while the computer is on; else they stay as they were.
void read_settings_from(std::FILE* file, VarioSettings& settings) {
    SettingsLineReader lines(file);
    lines.read_to_line(SETTINGS_LINE_POWER);
    if (lines.contains('1')) {
        settings.damping = parse_lenient_int(text_of_line(lines, SETTINGS_LINE_VARIO_DAMPING));
        settings.scale = parse_lenient_int(text_of_line(lines, SETTINGS_LINE_VARIO_SCALE));
        settings.compensation = parse_lenient_double(text_of_line(lines, SETTINGS_LINE_COMPENSATION));
    }
}

}  // namespace

void read_vario_settings_file(const char* path, VarioSettings& settings) {
    with_shared_file_for_reading(path, [&](std::FILE* file) { read_settings_from(file, settings); });
}
