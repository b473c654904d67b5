// The characters a log may hold, and free text turned into them (text_encoding.h reads
// a log's text back as UTF-8).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace flightdata {

// Printable ASCII but the characters the format keeps for itself: $ * ! \ ^ ~.
bool igc_character_allowed(char c);

// Free text (UTF-8; a byte that is not UTF-8 read as Latin-1) in the characters the
// format allows, at most max_chars of them: a letter with an accent as its plain
// letter (Güttler as Guttler), a line end or tab as a blank, anything else as "?";
// blanks at either end dropped.
std::string igc_free_text(std::string_view text, std::size_t max_chars);

}  // namespace flightdata
