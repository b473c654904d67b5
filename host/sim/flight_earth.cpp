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
    // As "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ" writes it, digit by digit: the trace writes
    // one a frame. printf writes a field too wide for its digits, or negative.
    const int64_t s = time.time_of_day_ms / MS_PER_SECOND;
    struct Field {
        int value;
        int digits;
        char after;
    };
    const Field fields[] = {{time.date.year, 4, '-'},    {time.date.month, 2, '-'},    {time.date.day, 2, 'T'},
                            {int(s / 3600), 2, ':'},     {int(s / 60 % 60), 2, ':'},   {int(s % 60), 2, '.'},
                            {int(time.time_of_day_ms % MS_PER_SECOND), 3, 'Z'}};
    char text[40];
    char* out = text;
    for (const Field& field : fields) {
        int limit = 1;
        for (int i = 0; i < field.digits; ++i) limit *= 10;
        if (field.value < 0 || field.value >= limit) {
            std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", fields[0].value, fields[1].value,
                          fields[2].value, fields[3].value, fields[4].value, fields[5].value, fields[6].value);
            return text;
        }
        for (int place = limit / 10; place > 0; place /= 10) *out++ = char('0' + field.value / place % 10);
        *out++ = field.after;
    }
    return std::string(text, size_t(out - text));
}
