// Text of the field's files as UTF-8: files come in UTF-8 or in the legacy Windows code
// page 1252 (Latin-1 with printable characters in 0x80..0x9F).
#pragma once

#include <string>
#include <string_view>

namespace flightdata {

bool is_utf8(std::string_view bytes);

// The text as UTF-8: UTF-8 kept (less a byte order mark), anything else read as
// Windows-1252 and converted.
std::string utf8_from_utf8_or_latin1(std::string_view bytes);

}  // namespace flightdata
