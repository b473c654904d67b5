// The glider file "GLIDER.QVD": the five numbers of a glider polar, one a line, which the
// flight computer reads at every switch-on and `panel polar` writes. Both sides judge a
// file by the same rules (glider_file_rules.h), so that the host refuses exactly what the
// computer would; here they are put in words, for the host.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "glider_file_rules.h"

// What became of a glider file: the numbers read, and why the computer does not take
// them (empty when it does).
struct GliderFileReading {
    GliderPolar polar;    // as read; a line the file lacks gives 0.0
    std::string refusal;  // "line 4: the glider mass must be from 100 to 1000 kg, not 50"
    // The first line that holds no number or a polar line's commas, and what it should
    // hold; empty when none does. In the refusal too when the file is refused.
    std::string line_note;
    bool taken() const { return refusal.empty(); }
};

// Why the computer would not fly this polar, or empty when it would: every number
// finite, a below 0, mass 100 to 1000 kg, wing area 5 to 30 m^2, least-sink speed 40 to
// 150 km/h and least sink -3 to -0.2 m/s, all bounds included.
std::string polar_refusal(const GliderPolar& polar);

// The polar from the file's lines as read (each at most 11 characters, fewer than five
// when the file ended early), each converted as the number at its start (0.0 where there
// is none), in the order a, b, c, mass, wing area. Taken only as a whole.
GliderFileReading parse_glider_file(const std::vector<std::string_view>& lines);

// The file's text: five lines, each the number rounded to the most decimals that keep it
// within 10 characters (trailing zeros dropped) and a line feed, so that every line fits
// the reader's 11 characters. A number too large for that is written whole and the file
// is then refused by parse_glider_file.
std::string glider_file_text(const GliderPolar& polar);

// Which gauge reads a file: the Windows one opens it in text mode, where CR LF comes as LF
// and a Ctrl-Z ends the file; the Linux one reads its bytes as they are.
enum class GaugePlatform { WINDOWS, LINUX };

// The file's bytes judged as the gauge of that platform reads them (its first five
// lines, each at most 11 characters).
GliderFileReading judge_glider_file_bytes(std::string_view bytes, GaugePlatform platform);

// Reads the glider file named `name` (its first five lines, each at most 11 characters)
// and judges it. A missing file is created empty, as the navigation file is, and read as
// empty; a pipe, a device or a folder under the name is refused unread.
GliderFileReading read_glider_file(const char* name);
