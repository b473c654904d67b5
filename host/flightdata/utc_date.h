// A calendar date in UTC (the Gregorian calendar), as the field's formats carry it.
#pragma once

#include <optional>
#include <string>

namespace flightdata {

struct UtcDate {
    int year = 2000;
    int month = 1;  // 1..12
    int day = 1;    // 1..31, as the month has
    bool operator==(const UtcDate&) const = default;
};

// What is wrong with a date ("2026-02-30 is no day of the calendar"), or nothing.
std::optional<std::string> utc_date_problem(UtcDate date);

// The day after (a flight that crosses midnight UTC).
UtcDate next_day(UtcDate date);

// "YYYY-MM-DD".
std::string iso_date_text(UtcDate date);

}  // namespace flightdata
