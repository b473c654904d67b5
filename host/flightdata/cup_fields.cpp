// Splitting and reading the fields of a .cup line.
#include "host/flightdata/cup_fields.h"

#include <cctype>

#include "frame/units.h"
#include "host/flightdata/decimal_field.h"

namespace flightdata {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

std::optional<std::vector<std::string>> split_cup_fields(std::string_view line, std::string& problem) {
    std::vector<std::string> fields;
    std::size_t i = 0;
    while (true) {
        while (i < line.size() && is_blank(line[i])) ++i;
        std::string field;
        if (i < line.size() && line[i] == '"') {
            ++i;
            while (true) {
                if (i >= line.size()) {
                    problem = "a quote is left open";
                    return std::nullopt;
                }
                if (line[i] == '"') {
                    if (i + 1 < line.size() && line[i + 1] == '"') {  // "" is a quote inside
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += line[i++];
            }
            while (i < line.size() && is_blank(line[i])) ++i;
            if (i < line.size() && line[i] != ',') {
                problem = "text after a closing quote";
                return std::nullopt;
            }
        } else {
            std::size_t comma = line.find(',', i);
            field = trimmed(line.substr(i, comma == std::string_view::npos ? std::string_view::npos : comma - i));
            i = comma == std::string_view::npos ? line.size() : comma;
        }
        fields.push_back(std::move(field));
        if (i >= line.size()) break;
        ++i;  // the comma
    }
    return fields;
}

bool read_cup_coordinate(std::string_view field, int degree_digits, char positive, char negative, double& degrees) {
    // DDMM.mmmH: the degrees' digits, two of minutes, a point, decimals, the hemisphere.
    const auto digits = static_cast<std::size_t>(degree_digits);
    if (field.size() < digits + 4) return false;
    char hemisphere = field.back();
    if (hemisphere != positive && hemisphere != negative &&
        hemisphere != positive + ('a' - 'A') && hemisphere != negative + ('a' - 'A'))
        return false;
    std::string_view whole_degrees = field.substr(0, digits), minutes_text = field.substr(digits, field.size() - digits - 1);
    if (!digits_only(whole_degrees) || minutes_text.size() < 2 || !digits_only(minutes_text.substr(0, 2))) return false;
    std::optional<double> minutes;
    if (!read_decimal_field(minutes_text, minutes) || !minutes || *minutes >= 60.0) return false;
    int whole = 0;
    for (char c : whole_degrees) whole = whole * 10 + (c - '0');
    double value = whole + *minutes / 60.0;
    if (value > (degree_digits == 2 ? 90.0 : 180.0)) return false;
    degrees = hemisphere == negative || hemisphere == negative + ('a' - 'A') ? -value : value;
    return true;
}

bool read_cup_length(std::string_view field, std::optional<double>& metres) {
    metres.reset();
    field = trimmed(field);
    if (field.empty()) return true;
    std::size_t unit_start = field.size();
    while (unit_start > 0 && std::isalpha(static_cast<unsigned char>(field[unit_start - 1])) != 0) --unit_start;
    std::string unit = ascii_lower_case(field.substr(unit_start));
    double factor = unit.empty() || unit == "m" ? 1.0
                    : unit == "ft"              ? METRES_PER_FOOT
                    : unit == "km"              ? METRES_PER_KM
                    : unit == "nm"              ? KM_PER_NAUTICAL_MILE * METRES_PER_KM
                    : unit == "ml"              ? 1609.344  // the statute mile
                                                : 0.0;
    std::optional<double> number;
    if (factor == 0.0 || !read_decimal_field(field.substr(0, unit_start), number) || !number) return false;
    metres = *number * factor;
    return true;
}

bool read_whole_number(std::string_view text, int& number) {
    if (text.empty() || text.size() > 6 || !digits_only(text)) return false;
    number = 0;
    for (char c : text) number = number * 10 + (c - '0');
    return true;
}

std::string ascii_lower_case(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

std::string in_quotes(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace flightdata
