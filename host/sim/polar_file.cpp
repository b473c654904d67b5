// Reading the three-point polar line.
#include "polar_file.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/core/base/host_error.h"
#include "host/core/base/value_with_unit.h"

namespace {

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

constexpr const char* POLAR_LINE = "mass, ballast, v1, w1, v2, w2, v3, w3, wing area";
constexpr const char* FIELD_HOLDS[9] = {"the reference mass in kg", "the water ballast in litres",
                                        "v1 in km/h",  "w1, the sink at v1 in m/s (negative)",
                                        "v2 in km/h",  "w2, the sink at v2 in m/s (negative)",
                                        "v3 in km/h",  "w3, the sink at v3 in m/s (negative)",
                                        "the wing area in m^2"};

double number_field(std::string_view field, std::size_t index) {
    const std::string_view text = trimmed(field);
    // The airspeeds may carry their unit: "54kt", "100kmh".
    if (index == 2 || index == 4 || index == 6) {
        const ValueWithUnit speed = read_value_with_unit(text, Quantity::SPEED_KMH);
        if (!speed.read())
            throw std::invalid_argument("number " + std::to_string(index + 1) + " (" + FIELD_HOLDS[index] + ") " +
                                        speed.error);
        return speed.value;
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        throw std::invalid_argument("number " + std::to_string(index + 1) + " is not a number: \"" +
                                    std::string(text) + "\"; it should hold " +
                                    (index < 9 ? FIELD_HOLDS[index] : "nothing: a polar line has at most 9"));
    return value;
}

}  // namespace

ThreePointPolar parse_polar_line(std::string_view line) {
    if (line.find(',') == std::string_view::npos)
        throw std::invalid_argument(std::string("expected a polar line, 8 or 9 numbers separated by commas (") +
                                    POLAR_LINE + "; kg, litres, km/h, m/s, m^2), not \"" + std::string(trimmed(line)) +
                                    "\"");
    std::vector<double> numbers;
    for (std::size_t start = 0;;) {
        const std::size_t comma = line.find(',', start);
        numbers.push_back(number_field(line.substr(start, comma - start), numbers.size()));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    if (numbers.size() != 8 && numbers.size() != 9)
        throw std::invalid_argument("expected 8 or 9 numbers separated by commas (mass, ballast, v1, w1, v2, w2, v3, "
                                    "w3, wing area), found " + std::to_string(numbers.size()));
    ThreePointPolar polar;
    polar.reference_mass_kg = numbers[0];
    polar.max_ballast_l = numbers[1];
    for (int i = 0; i < 3; ++i) polar.points[i] = {numbers[2 + 2 * i], numbers[3 + 2 * i]};
    polar.wing_area_m2 = numbers.size() == 9 ? numbers[8] : 0.0;
    return polar;
}

ThreePointPolar parse_polar_file(std::string_view text, const std::string& name) {
    std::vector<std::pair<int, ThreePointPolar>> found;
    int number = 0;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = trimmed(text.substr(start, end - start));
        start = end + 1;
        ++number;
        if (line.empty() || line.front() == '*') continue;
        try {
            found.emplace_back(number, parse_polar_line(line));
        } catch (const std::invalid_argument& e) {
            throw HostError(name + ":" + std::to_string(number) + ": " + e.what());
        }
    }
    if (found.empty()) throw HostError(name + ": no polar line (mass, ballast, v1, w1, v2, w2, v3, w3, wing area)");
    if (found.size() > 1)
        throw HostError(name + ":" + std::to_string(found[1].first) + ": a second polar line; a file holds one");
    return found.front().second;
}

ThreePointPolar read_polar_file(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) throw HostError(path.string() + ": no such polar file");
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) throw HostError(path.string() + ": cannot be read");
    return parse_polar_file(text.str(), path.string());
}
