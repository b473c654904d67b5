// The log's six-digit dates and its times of day.
#include "igc_date.h"

#include <cstdio>

namespace flightdata {

std::string igc_date_digits(const UtcDate& date) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d%02d%02d", date.day % 100, date.month % 100, date.year % 100);
    return text;
}

std::optional<UtcDate> read_igc_date_digits(std::string_view six) {
    int number[3] = {0, 0, 0};
    if (six.size() != 6) return std::nullopt;
    for (std::size_t i = 0; i < 6; ++i) {
        if (six[i] < '0' || six[i] > '9') return std::nullopt;
        number[i / 2] = number[i / 2] * 10 + (six[i] - '0');
    }
    const UtcDate date{number[2] >= 80 ? 1900 + number[2] : 2000 + number[2], number[1], number[0]};
    if (utc_date_problem(date)) return std::nullopt;
    return date;
}

UtcDate date_after_days(UtcDate date, int days) {
    for (; days > 0; --days) date = next_day(date);
    return date;
}

std::string igc_time_of_day_text(int seconds_of_day) {
    const int s = ((seconds_of_day % 86400) + 86400) % 86400;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
    return text;
}

std::string igc_time_text(int32_t utc_s) {
    const int32_t days = utc_s / 86400;
    return igc_time_of_day_text(utc_s % 86400) + (days > 0 ? " (+" + std::to_string(days) + " d)" : "");
}

}  // namespace flightdata
