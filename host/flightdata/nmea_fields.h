// One NMEA 0183 sentence split into its fields, its checksum checked, and typed reads of
// the fields the fix sentences use. A read returns false for a field it cannot read and
// leaves the value empty for an empty field.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/flightdata/utc_date.h"

namespace flightdata {

struct NmeaSentence {
    std::string_view address;               // "GPRMC", "PGRMZ", "POV"
    std::vector<std::string_view> fields;  // those after the address
};

// The sentence between "$" and the line's end ("GPRMC,...*4F"), or what is wrong with it
// in `problem`: a checksum missing or wrong, a character outside printable ASCII.
std::optional<NmeaSentence> split_nmea_sentence(std::string_view text, std::string& problem);

// "hhmmss" or "hhmmss.sss": milliseconds since midnight.
bool read_nmea_time(std::string_view field, std::optional<int32_t>& utc_time_ms);
// "ddmmyy", the years 1980..2079.
bool read_nmea_date(std::string_view field, std::optional<UtcDate>& date);
// "ddmm.mmmm" and "N"/"S" (degree_digits 2), "dddmm.mmmm" and "E"/"W" (3): degrees.
bool read_nmea_coordinate(std::string_view value, std::string_view hemisphere, int degree_digits, char positive,
                          char negative, std::optional<double>& degrees);

}  // namespace flightdata
