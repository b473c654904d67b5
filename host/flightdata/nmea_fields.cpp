// Splitting a sentence and reading its fields, strictly: what is not the format is refused.
#include "host/flightdata/nmea_fields.h"


#include "host/flightdata/decimal_field.h"
#include "host/flightdata/nmea_checksum.h"

namespace flightdata {
namespace {

int digits_value(std::string_view text) {
    int value = 0;
    for (char c : text) value = value * 10 + (c - '0');
    return value;
}

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;  // lower case is seen in the field
    return -1;
}

}  // namespace

std::optional<NmeaSentence> split_nmea_sentence(std::string_view text, std::string& problem) {
    for (char c : text) {
        if (c < 0x20 || c > 0x7E) {
            problem = "a character outside printable ASCII";
            return std::nullopt;
        }
    }
    std::size_t star = text.rfind('*');
    if (star == std::string_view::npos || star + 3 != text.size()) {
        problem = "no checksum";
        return std::nullopt;
    }
    int high = hex_value(text[star + 1]), low = hex_value(text[star + 2]);
    std::string_view body = text.substr(0, star);
    if (high < 0 || low < 0 || nmea_checksum(body) != high * 16 + low) {
        problem = "checksum wrong";
        return std::nullopt;
    }
    NmeaSentence sentence;
    std::size_t start = 0;
    bool first = true;
    while (true) {
        std::size_t comma = body.find(',', start);
        std::string_view field = body.substr(start, comma == std::string_view::npos ? body.size() - start : comma - start);
        if (first)
            sentence.address = field;
        else
            sentence.fields.push_back(field);
        first = false;
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    if (sentence.address.empty()) {
        problem = "no address";
        return std::nullopt;
    }
    return sentence;
}

bool read_nmea_time(std::string_view field, std::optional<int32_t>& utc_time_ms) {
    utc_time_ms.reset();
    if (field.empty()) return true;
    std::string_view whole = field.substr(0, field.find('.'));
    std::string_view fraction = whole.size() < field.size() ? field.substr(whole.size() + 1) : std::string_view();
    if (whole.size() != 6 || !digits_only(whole) || !digits_only(fraction)) return false;
    int hours = digits_value(whole.substr(0, 2)), minutes = digits_value(whole.substr(2, 2)),
        seconds = digits_value(whole.substr(4, 2));
    if (hours > 23 || minutes > 59 || seconds > 59) return false;
    int ms = 0;
    for (std::size_t i = 0; i < 3; ++i) ms = ms * 10 + (i < fraction.size() ? fraction[i] - '0' : 0);
    utc_time_ms = ((hours * 60 + minutes) * 60 + seconds) * 1000 + ms;
    return true;
}

bool read_nmea_date(std::string_view field, std::optional<UtcDate>& date) {
    date.reset();
    if (field.empty()) return true;
    if (field.size() != 6 || !digits_only(field)) return false;
    int year = digits_value(field.substr(4, 2));
    UtcDate read{.year = year < 80 ? 2000 + year : 1900 + year,
                 .month = digits_value(field.substr(2, 2)),
                 .day = digits_value(field.substr(0, 2))};
    if (utc_date_problem(read)) return false;
    date = read;
    return true;
}

bool read_nmea_coordinate(std::string_view value, std::string_view hemisphere, int degree_digits, char positive,
                          char negative, std::optional<double>& degrees) {
    degrees.reset();
    if (value.empty() && hemisphere.empty()) return true;
    std::size_t point = value.find('.');
    std::string_view whole = value.substr(0, point);
    if (whole.size() < 3 || whole.size() > static_cast<std::size_t>(degree_digits) + 2 || !digits_only(whole)) return false;
    if (hemisphere.size() != 1 || (hemisphere[0] != positive && hemisphere[0] != negative)) return false;
    std::optional<double> minutes;
    if (!read_decimal_field(value.substr(whole.size() - 2), minutes) || !minutes || *minutes >= 60.0) return false;
    double read = digits_value(whole.substr(0, whole.size() - 2)) + *minutes / 60.0;
    if (read > (degree_digits == 2 ? 90.0 : 180.0)) return false;
    degrees = hemisphere[0] == negative ? -read : read;
    return true;
}

}  // namespace flightdata
