// A decimal number as the field's text formats write one: an optional sign, digits, an
// optional point and digits ("144", "-12.5", ".5"); no blanks, no exponent, no "inf".
#pragma once

#include <optional>
#include <string_view>

namespace flightdata {

// False for text that is no such number; an empty field leaves `number` empty.
bool read_decimal_field(std::string_view field, std::optional<double>& number);

// True when every character is one of 0-9 (and for the empty text).
bool digits_only(std::string_view text);

}  // namespace flightdata
