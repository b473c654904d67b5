// The UTC moment of a simulated time.
#include "flight_earth.h"

#include <cstdio>

#include "frame/units.h"

UtcTime utc_time(flightdata::UtcDate start_date, int64_t time_of_day_at_start_s, int64_t now_ms) {
    constexpr int64_t MS_PER_DAY = int64_t(SECONDS_PER_DAY) * MS_PER_SECOND;
    const int64_t since_midnight_ms = time_of_day_at_start_s * MS_PER_SECOND + now_ms;
    UtcTime time{start_date, since_midnight_ms % MS_PER_DAY, int(since_midnight_ms / MS_PER_DAY)};
    for (int day = 0; day < time.days_after_start; ++day) time.date = flightdata::next_day(time.date);
    return time;
}

std::string utc_text(const UtcTime& time) {
    const int64_t s = time.time_of_day_ms / MS_PER_SECOND;
    char text[40];
    std::snprintf(text, sizeof text, "%sT%02d:%02d:%02d.%03dZ", flightdata::iso_date_text(time.date).c_str(),
                  int(s / 3600), int(s / 60 % 60), int(s % 60), int(time.time_of_day_ms % MS_PER_SECOND));
    return text;
}
