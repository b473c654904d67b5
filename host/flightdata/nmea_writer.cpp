// Formatting of the sentences: numbers as printf's "%.Nf" in the C locale on every
// platform (frame/fixed_format.h), coordinates from whole units of 1/100000 minute.
#include "host/flightdata/nmea_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "frame/fixed_format.h"
#include "frame/units.h"
#include "host/flightdata/nmea_checksum.h"

namespace flightdata {
namespace {

void append_fixed(std::string& out, double value, int precision) {
    char text[FIXED_TEXT_MAX_CHARS + 1];
    char* end = write_fixed(text, value, precision);
    out.append(text, end);
}

void append_optional(std::string& out, const std::optional<double>& value, int precision) {
    out += ',';
    if (value) append_fixed(out, *value, precision);
}

// ",DDMM.mmmmm,N" or ",DDDMM.mmmmm,E"; empty fields without a position.
void append_coordinate(std::string& out, std::optional<double> degrees, int degree_digits, char positive,
                       char negative) {
    if (!degrees) {
        out += ",,";
        return;
    }
    constexpr long long UNITS_PER_MINUTE = 100000;
    long long units = std::llround(std::fabs(*degrees) * 60.0 * UNITS_PER_MINUTE);
    int whole_degrees = static_cast<int>(units / (60 * UNITS_PER_MINUTE));
    int minutes = static_cast<int>(units % (60 * UNITS_PER_MINUTE) / UNITS_PER_MINUTE);
    int fraction = static_cast<int>(units % UNITS_PER_MINUTE);
    char text[32];
    std::snprintf(text, sizeof text, ",%0*d%02d.%05d,%c", degree_digits, whole_degrees, minutes, fraction,
                  *degrees < 0.0 && units != 0 ? negative : positive);
    out += text;
}

void append_position(std::string& out, const NmeaFix& fix) {
    append_coordinate(out, fix.position ? std::optional(fix.position->latitude_deg) : std::nullopt, 2, 'N', 'S');
    append_coordinate(out, fix.position ? std::optional(fix.position->longitude_deg) : std::nullopt, 3, 'E', 'W');
}

void append_time(std::string& out, int32_t utc_time_ms) {
    constexpr int32_t MS_PER_DAY = SECONDS_PER_DAY * MS_PER_SECOND;
    int centiseconds = (utc_time_ms % MS_PER_DAY + MS_PER_DAY) % MS_PER_DAY / 10;
    char text[16];
    std::snprintf(text, sizeof text, ",%02d%02d%02d.%02d", centiseconds / 360000 % 100, centiseconds / 6000 % 60,
                  centiseconds / 100 % 60, centiseconds % 100);
    out += text;
}

}  // namespace

std::string nmea_rmc(const NmeaFix& fix) {
    std::string body = "GPRMC";
    append_time(body, fix.utc_time_ms);
    body += fix.valid ? ",A" : ",V";
    append_position(body, fix);
    append_optional(body, fix.ground_speed_kmh ? std::optional(*fix.ground_speed_kmh / KMH_PER_KNOT) : std::nullopt, 2);
    append_optional(body, fix.track_deg, 1);
    body += ',';
    if (fix.date) {
        char text[16];
        std::snprintf(text, sizeof text, "%02d%02d%02d", fix.date->day % 100, fix.date->month % 100, fix.date->year % 100);
        body += text;
    }
    body += ",,";  // no magnetic variation
    body += fix.valid ? ",A" : ",N";  // mode: autonomous, or no fix
    return nmea_sentence(body);
}

std::string nmea_gga(const NmeaFix& fix) {
    std::string body = "GPGGA";
    append_time(body, fix.utc_time_ms);
    append_position(body, fix);
    char text[32];
    // A valid fix of no stated quality is a GPS fix: GGA must not call it invalid when RMC says valid.
    int quality = !fix.valid ? NMEA_QUALITY_INVALID : fix.fix_quality > 0 ? fix.fix_quality : NMEA_QUALITY_GPS;
    std::snprintf(text, sizeof text, ",%d,", std::min(quality, 9));
    body += text;
    if (fix.satellites) {
        std::snprintf(text, sizeof text, "%02d", std::clamp(*fix.satellites, 0, 99));
        body += text;
    }
    append_optional(body, fix.hdop, 1);
    append_optional(body, fix.gnss_altitude_m, 1);
    body += ",M";
    append_optional(body, fix.geoid_separation_m, 1);
    body += ",M,,";  // no differential age or station
    return nmea_sentence(body);
}

std::string nmea_pgrmz(const NmeaFix& fix) {
    if (!fix.pressure_altitude_m) return {};
    char text[48];
    double feet = std::clamp(*fix.pressure_altitude_m * FEET_PER_METRE, -1e6, 1e6);
    std::snprintf(text, sizeof text, "PGRMZ,%d,f,2", static_cast<int>(std::lround(feet)));
    return nmea_sentence(text);
}

std::string nmea_pov(const NmeaFix& fix) {
    if (!fix.vario_mps && !fix.indicated_airspeed_kmh && !fix.true_airspeed_kmh) return {};
    std::string body = "POV";
    if (fix.vario_mps) {
        body += ",E,";
        append_fixed(body, *fix.vario_mps, 2);
    }
    if (fix.indicated_airspeed_kmh) {
        double airspeed_ms = *fix.indicated_airspeed_kmh / KMH_PER_MS;
        body += ",Q,";
        append_fixed(body, 0.5 * SEA_LEVEL_DENSITY_KG_M3 * airspeed_ms * airspeed_ms, 2);
    }
    if (fix.true_airspeed_kmh) {
        body += ",S,";
        append_fixed(body, *fix.true_airspeed_kmh, 2);
    }
    return nmea_sentence(body);
}

std::string nmea_sentences(const NmeaFix& fix) { return nmea_pgrmz(fix) + nmea_pov(fix) + nmea_rmc(fix) + nmea_gga(fix); }

}  // namespace flightdata
