// The log's dates and times as it writes them: six digits DDMMYY, and times of day.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "host/flightdata/utc_date.h"

namespace flightdata {

// "DDMMYY"; the year must be 1980-2079, the years six digits can tell apart.
std::string igc_date_digits(const UtcDate& date);
// The date of six digits DDMMYY (80-99 the 1900s, else the 2000s); absent if they are no date.
std::optional<UtcDate> read_igc_date_digits(std::string_view six);
// The date days after date (days >= 0).
UtcDate date_after_days(UtcDate date, int days);
// "HH:MM:SS" of a time of day in seconds; a time past midnight is written as the next day's.
std::string igc_time_of_day_text(int seconds_of_day);
// "HH:MM:SS", and " (+1 d)" for a time utc_s of the days after the log's date.
std::string igc_time_text(int32_t utc_s);

}  // namespace flightdata
