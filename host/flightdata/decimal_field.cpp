// Reading a decimal field strictly, by std::from_chars (the same on every platform).
#include "host/flightdata/decimal_field.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace flightdata {
bool read_decimal_field(std::string_view field, std::optional<double>& number) {
    number.reset();
    if (field.empty()) return true;
    std::string_view unsigned_part = field[0] == '-' || field[0] == '+' ? field.substr(1) : field;
    std::size_t point = unsigned_part.find('.');
    std::string_view before = unsigned_part.substr(0, point);
    std::string_view after = point == std::string_view::npos ? std::string_view() : unsigned_part.substr(point + 1);
    if ((before.empty() && after.empty()) || !digits_only(before) || !digits_only(after) || unsigned_part.size() > 30)
        return false;
    std::string_view parsed = field[0] == '+' ? field.substr(1) : field;  // from_chars takes no "+"
    double value = 0.0;
    auto [end, error] = std::from_chars(parsed.data(), parsed.data() + parsed.size(), value, std::chars_format::fixed);
    if (error != std::errc() || end != parsed.data() + parsed.size() || !std::isfinite(value)) return false;
    number = value;
    return true;
}

bool digits_only(std::string_view text) {
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace flightdata
