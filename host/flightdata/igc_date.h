// The log's UTC date: whether one is a date at all, the date some days later, and the
// six digits DDMMYY the log writes it as.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "igc_log.h"

bool is_calendar_date(const IgcDate& date);
// The date days after date (days >= 0).
IgcDate date_after_days(IgcDate date, int days);
// "DDMMYY"; the year must be 1980-2079, the years six digits can tell apart.
std::string igc_date_digits(const IgcDate& date);
// The date of six digits DDMMYY (80-99 the 1900s, else the 2000s); absent if they are no date.
std::optional<IgcDate> read_igc_date_digits(std::string_view six);
// "2016-11-08".
std::string iso_date_text(const IgcDate& date);
// "HH:MM:SS" of a time of day in seconds; a time past midnight is written as the next day's.
std::string igc_time_of_day_text(int seconds_of_day);
// "HH:MM:SS", and " (+1 d)" for a time utc_s of the days after the log's date.
std::string igc_time_text(int32_t utc_s);
