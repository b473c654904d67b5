// The stream of sentences, and the fix sentences merged by their time.
#include "host/flightdata/nmea_reader.h"

#include <algorithm>
#include <cmath>

#include "frame/units.h"
#include "host/flightdata/decimal_field.h"
#include "host/flightdata/nmea_writer.h"

namespace flightdata {
namespace {

// The longest sentence taken: the standard's is 82 characters with "$" and CR LF; some
// devices write longer ones.
constexpr std::size_t LONGEST_SENTENCE_CHARS = 160;

bool ends_with(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// "GPRMC", "GNGGA": a talker of two upper-case letters, then the type.
bool is_sentence_type(std::string_view address, std::string_view type) {
    return address.size() == 5 && ends_with(address, type) && address[0] >= 'A' && address[0] <= 'Z' && address[1] >= 'A' &&
           address[1] <= 'Z';
}

std::string_view field(const NmeaSentence& sentence, std::size_t index) {
    return index < sentence.fields.size() ? sentence.fields[index] : std::string_view();
}

}  // namespace

std::vector<NmeaFix> NmeaReader::feed(std::string_view bytes) {
    std::vector<NmeaFix> fixes;
    for (char c : bytes) {
        if (c == '$') {
            if (in_sentence_) bad("cut short by the next sentence");
            in_sentence_ = true;
            sentence_.clear();
        } else if (!in_sentence_) {
            if (c != '\r' && c != '\n') ++counts_.bytes_skipped;
        } else if (c == '\r' || c == '\n') {
            end_sentence(fixes);
        } else if (sentence_.size() >= LONGEST_SENTENCE_CHARS) {
            bad("longer than any sentence");
        } else {
            sentence_ += c;
        }
    }
    return fixes;
}

void NmeaReader::bad(std::string problem) {
    ++counts_.sentences_bad;
    last_problem_ = std::move(problem);
    in_sentence_ = false;
    sentence_.clear();
}

void NmeaReader::end_sentence(std::vector<NmeaFix>& fixes) {
    std::string problem;
    std::optional<NmeaSentence> sentence = split_nmea_sentence(sentence_, problem);
    if (!sentence) return bad(problem);
    bool fix_sentence = is_sentence_type(sentence->address, "RMC") || is_sentence_type(sentence->address, "GGA");
    bool readable = is_sentence_type(sentence->address, "RMC")   ? read_rmc(*sentence)
                    : is_sentence_type(sentence->address, "GGA") ? read_gga(*sentence)
                    : sentence->address == "PGRMZ"               ? read_pgrmz(*sentence)
                    : sentence->address == "POV"                 ? read_pov(*sentence)
                                                                 : true;  // another sentence: not ours to read
    if (!readable) return bad(std::string(sentence->address) + ": a field cannot be read");
    ++counts_.sentences_read;
    in_sentence_ = false;
    sentence_.clear();
    if (fix_sentence) {
        fix_.valid = (!rmc_seen_ || rmc_valid_) && (!gga_seen_ || gga_valid_);
        fixes.push_back(fix_);
    }
}

void NmeaReader::start_time(int32_t utc_time_ms) {
    if (have_time_ && fix_.utc_time_ms == utc_time_ms) return;
    NmeaFix next;  // a new time: nothing of the last but the air data
    next.pressure_altitude_m = fix_.pressure_altitude_m;
    next.indicated_airspeed_kmh = fix_.indicated_airspeed_kmh;
    next.true_airspeed_kmh = fix_.true_airspeed_kmh;
    next.vario_mps = fix_.vario_mps;
    next.utc_time_ms = utc_time_ms;
    fix_ = next;
    have_time_ = true;
    rmc_seen_ = gga_seen_ = false;
}

// RMC: time, status, latitude, N/S, longitude, E/W, speed (knots), track, date,
// magnetic variation, E/W, and from NMEA 2.3 on the mode.
bool NmeaReader::read_rmc(const NmeaSentence& sentence) {
    std::optional<int32_t> time;
    std::optional<UtcDate> date;
    std::optional<double> latitude, longitude, speed_knots, track;
    std::string_view status = field(sentence, 1), mode = field(sentence, 11);
    if (!read_nmea_time(field(sentence, 0), time) || !time || (status != "A" && status != "V") ||
        !read_nmea_coordinate(field(sentence, 2), field(sentence, 3), 2, 'N', 'S', latitude) ||
        !read_nmea_coordinate(field(sentence, 4), field(sentence, 5), 3, 'E', 'W', longitude) ||
        latitude.has_value() != longitude.has_value() || !read_decimal_field(field(sentence, 6), speed_knots) ||
        !read_decimal_field(field(sentence, 7), track) || !read_nmea_date(field(sentence, 8), date))
        return false;
    bool valid = status == "A" && mode != "N";
    if (valid && !latitude) return false;  // a valid fix with no place
    start_time(*time);
    rmc_seen_ = true;
    rmc_valid_ = valid;
    fix_.date = date;
    if (latitude) fix_.position = GeoPosition{.latitude_deg = *latitude, .longitude_deg = *longitude};
    if (speed_knots) fix_.ground_speed_kmh = *speed_knots * KMH_PER_KNOT;
    if (track) fix_.track_deg = normalized_bearing_deg(*track);
    return true;
}

// GGA: time, latitude, N/S, longitude, E/W, quality, satellites, HDOP, altitude, M,
// geoid separation, M, age of differential data, station.
bool NmeaReader::read_gga(const NmeaSentence& sentence) {
    std::optional<int32_t> time;
    std::optional<double> latitude, longitude, quality, satellites, hdop, altitude, separation;
    if (!read_nmea_time(field(sentence, 0), time) || !time ||
        !read_nmea_coordinate(field(sentence, 1), field(sentence, 2), 2, 'N', 'S', latitude) ||
        !read_nmea_coordinate(field(sentence, 3), field(sentence, 4), 3, 'E', 'W', longitude) ||
        latitude.has_value() != longitude.has_value() || !read_decimal_field(field(sentence, 5), quality) || !quality ||
        *quality < 0 || *quality > 9 || *quality != std::floor(*quality) || !read_decimal_field(field(sentence, 6), satellites) ||
        !read_decimal_field(field(sentence, 7), hdop) || !read_decimal_field(field(sentence, 8), altitude) ||
        (altitude && field(sentence, 9) != "M") || !read_decimal_field(field(sentence, 10), separation) ||
        (satellites && (*satellites < 0 || *satellites > 99)))
        return false;
    bool valid = *quality > 0;
    if (valid && !latitude) return false;
    start_time(*time);
    gga_seen_ = true;
    gga_valid_ = valid;
    fix_.fix_quality = static_cast<int>(*quality);
    if (latitude) fix_.position = GeoPosition{.latitude_deg = *latitude, .longitude_deg = *longitude};
    if (satellites) fix_.satellites = static_cast<int>(*satellites);
    fix_.hdop = hdop;
    fix_.gnss_altitude_m = altitude;
    fix_.geoid_separation_m = separation;
    return true;
}

// PGRMZ: altitude, unit ("f" feet; "m" metres is seen too), fix dimension.
bool NmeaReader::read_pgrmz(const NmeaSentence& sentence) {
    std::optional<double> altitude;
    std::string_view unit = field(sentence, 1);
    if (!read_decimal_field(field(sentence, 0), altitude) || !altitude) return false;
    if (unit == "f" || unit == "F")
        fix_.pressure_altitude_m = *altitude * METRES_PER_FOOT;
    else if (unit == "m" || unit == "M")
        fix_.pressure_altitude_m = *altitude;
    else
        return false;
    return true;
}

// POV: pairs of a type letter and a value; the types we do not use are passed over. A
// sentence with a value that cannot be read changes nothing.
bool NmeaReader::read_pov(const NmeaSentence& sentence) {
    if (field(sentence, 0) == "C") return true;  // a command to the vario, not data
    if (sentence.fields.size() % 2 != 0) return false;
    std::optional<double> vario, dynamic_pressure, true_airspeed;
    for (std::size_t i = 0; i + 1 < sentence.fields.size(); i += 2) {
        std::optional<double> value;
        if (!read_decimal_field(sentence.fields[i + 1], value)) return false;
        std::string_view type = sentence.fields[i];
        if (type == "E") vario = value;
        if (type == "Q") dynamic_pressure = value;
        if (type == "S") true_airspeed = value;
    }
    if (vario) fix_.vario_mps = *vario;
    // q = ρ0 IAS² / 2; a small negative q (a sensor's offset) is no airspeed.
    if (dynamic_pressure)
        fix_.indicated_airspeed_kmh =
            std::sqrt(std::max(0.0, 2.0 * *dynamic_pressure / SEA_LEVEL_DENSITY_KG_M3)) * KMH_PER_MS;
    if (true_airspeed) fix_.true_airspeed_kmh = *true_airspeed;
    return true;
}

}  // namespace flightdata
