// Dates by the proleptic Gregorian calendar, as the log's header and task give them.
#include "igc_date.h"

#include <cstdio>

namespace {

bool leap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int days_in_month(int year, int month) {
    static constexpr int DAYS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && leap(year) ? 29 : DAYS[month - 1];
}

bool digits(std::string_view text) {
    for (const char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

int two_digits(std::string_view text, std::size_t at) { return (text[at] - '0') * 10 + (text[at + 1] - '0'); }

}  // namespace

bool is_calendar_date(const IgcDate& date) {
    return date.month >= 1 && date.month <= 12 && date.day >= 1 && date.day <= days_in_month(date.year, date.month);
}

IgcDate date_after_days(IgcDate date, int days) {
    for (; days > 0; --days) {
        if (++date.day <= days_in_month(date.year, date.month)) continue;
        date.day = 1;
        if (++date.month > 12) {
            date.month = 1;
            ++date.year;
        }
    }
    return date;
}

std::string igc_date_digits(const IgcDate& date) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d%02d%02d", date.day % 100, date.month % 100, date.year % 100);
    return text;
}

std::optional<IgcDate> read_igc_date_digits(std::string_view six) {
    if (six.size() != 6 || !digits(six)) return std::nullopt;
    const int year = two_digits(six, 4);
    const IgcDate date{year >= 80 ? 1900 + year : 2000 + year, two_digits(six, 2), two_digits(six, 0)};
    if (!is_calendar_date(date)) return std::nullopt;
    return date;
}

std::string iso_date_text(const IgcDate& date) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year % 10000, date.month % 100, date.day % 100);
    return text;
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
