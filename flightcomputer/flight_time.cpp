// The flight time of the title line: simulator clock time since the switch-on.
#include "flight_time.h"

#include "frame/units.h"

namespace {

// A number from 0 to 99 as two digits, as "%02d" writes it.
void put_two_digits(char* at, int32_t value) {
    at[0] = char('0' + value / 10);
    at[1] = char('0' + value % 10);
}

}  // namespace

int32_t flight_seconds_between(int32_t start_seconds, int32_t clock_seconds) {
    // In 64 bits: clock readings at the ends of the 32-bit range must not overflow.
    const int64_t difference = int64_t(clock_seconds) - int64_t(start_seconds);
    const int64_t wrapped = difference % SECONDS_PER_DAY;
    return int32_t(wrapped < 0 ? wrapped + SECONDS_PER_DAY : wrapped);
}

TitleText flight_time_title(int32_t flight_seconds) {
    const int32_t hours = flight_seconds / SECONDS_PER_HOUR;
    if (flight_seconds < 0 || hours > 99) return "FT--:--:--";
    char text[] = "FT00:00:00";
    put_two_digits(&text[2], hours);
    put_two_digits(&text[5], flight_seconds / SECONDS_PER_MINUTE % MINUTES_PER_HOUR);
    put_two_digits(&text[8], flight_seconds % SECONDS_PER_MINUTE);
    return text;
}
