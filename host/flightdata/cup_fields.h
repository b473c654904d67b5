// The fields of a .cup line: comma separated, a field with commas in double quotes
// (a quote inside written twice), and typed reads of coordinates and lengths. A read
// returns false for what it cannot read, and leaves the value empty for an empty field.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace flightdata {

// The fields of one line, unquoted and trimmed of blanks outside quotes; nothing, with
// `problem` set, for a quote left open or text after a closing quote.
std::optional<std::vector<std::string>> split_cup_fields(std::string_view line, std::string& problem);

// "5147.809N" / "00405.003W": degrees (degree_digits 2 for latitude, 3 for longitude).
bool read_cup_coordinate(std::string_view field, int degree_digits, char positive, char negative, double& degrees);

// A length with its unit: "504.0m", "1654ft", "0.5nm", "2ml" (statute miles), "3km";
// without a unit, metres.
bool read_cup_length(std::string_view field, std::optional<double>& metres);

// A whole number of up to six digits ("5", "144"), no sign.
bool read_whole_number(std::string_view text, int& number);

// The text with A-Z in lower case, for names the format takes in any case.
std::string ascii_lower_case(std::string_view text);

// "text" in double quotes, as messages name what a file holds.
std::string in_quotes(std::string_view text);

}  // namespace flightdata
