// The characters a log may hold, and free text turned into them and back.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Printable ASCII but the characters the format keeps for itself: $ * ! \ ^ ~.
bool igc_character_allowed(char c);

// Free text (UTF-8; a byte that is not UTF-8 read as Latin-1) in the characters the
// format allows, at most max_chars of them: a letter with an accent as its plain
// letter (Güttler as Guttler), a line end or tab as a blank, anything else as "?";
// blanks at either end dropped.
std::string igc_free_text(std::string_view text, std::size_t max_chars);

// A log's text as UTF-8: text that is UTF-8 stays as it is, any other bytes are read as
// Latin-1, as older recorders write them.
std::string igc_text_as_utf8(std::string_view bytes);
