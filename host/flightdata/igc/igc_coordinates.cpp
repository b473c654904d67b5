// The one mapping between degrees and the log's degrees, minutes and thousandths.
#include "igc_coordinates.h"

#include <cmath>
#include <cstdio>

namespace flightdata {

namespace {

// Rounds to a whole number of thousandths of a minute first, so that 59.9996' becomes
// the next degree's 00.000', never 60.000'.
void append_angle(std::string& out, double angle_deg, int degree_digits, char positive, char negative) {
    const long long thousandths = std::llround(std::fabs(angle_deg) * 60000.0);
    const long long degrees = thousandths / 60000;
    const long long minute_thousandths = thousandths % 60000;
    char text[24];
    std::snprintf(text, sizeof text, "%0*lld%05lld%c", degree_digits, degrees, minute_thousandths,
                  angle_deg < 0.0 && thousandths != 0 ? negative : positive);
    out += text;
}

std::optional<double> read_angle(std::string_view text, std::size_t degree_digits, std::string_view more_decimals,
                                 char positive, char negative, double limit_deg) {
    if (text.size() != degree_digits + 6) return std::nullopt;
    long long degrees = 0;
    long long minute_thousandths = 0;
    for (std::size_t i = 0; i < degree_digits + 5; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return std::nullopt;
        (i < degree_digits ? degrees : minute_thousandths) =
            (i < degree_digits ? degrees : minute_thousandths) * 10 + (c - '0');
    }
    double minutes = static_cast<double>(minute_thousandths) / 1000.0;
    double scale = 1e-4;
    for (const char c : more_decimals) {
        if (c < '0' || c > '9' || scale < 1e-9) break;
        minutes += (c - '0') * scale;
        scale /= 10.0;
    }
    const char hemisphere = text.back();
    if (minutes >= 60.0 || (hemisphere != positive && hemisphere != negative)) return std::nullopt;
    const double angle_deg = static_cast<double>(degrees) + minutes / 60.0;
    if (angle_deg > limit_deg) return std::nullopt;
    return hemisphere == negative ? -angle_deg : angle_deg;
}

}  // namespace

void append_igc_latitude(std::string& out, double latitude_deg) { append_angle(out, latitude_deg, 2, 'N', 'S'); }

void append_igc_longitude(std::string& out, double longitude_deg) { append_angle(out, longitude_deg, 3, 'E', 'W'); }

std::optional<double> read_igc_latitude(std::string_view eight, std::string_view more_decimals) {
    return read_angle(eight, 2, more_decimals, 'N', 'S', 90.0);
}

std::optional<double> read_igc_longitude(std::string_view nine, std::string_view more_decimals) {
    return read_angle(nine, 3, more_decimals, 'E', 'W', 180.0);
}

}  // namespace flightdata
