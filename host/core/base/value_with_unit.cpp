// Reading a value and its unit.
#include "value_with_unit.h"

#include <charconv>
#include <cmath>
#include <span>

#include "frame/units.h"

namespace {

struct Unit {
    std::string_view name;
    double factor;  // to the quantity's own unit
};

constexpr Unit SPEED_UNITS[] = {{"", 1.0}, {"kmh", 1.0}, {"km/h", 1.0}, {"kt", KMH_PER_KNOT}, {"m/s", KMH_PER_MS}};
constexpr Unit HEIGHT_UNITS[] = {{"", 1.0}, {"m", 1.0}, {"ft", METRES_PER_FOOT}};

}  // namespace

const char* units_of(Quantity quantity) {
    return quantity == Quantity::SPEED_KMH ? "kmh (or km/h), kt and m/s" : "m and ft";
}

ValueWithUnit read_value_with_unit(std::string_view text, Quantity quantity) {
    double number = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || !std::isfinite(number))
        return {0.0, "must be a number, not \"" + std::string(text) + "\""};
    const std::string_view unit = text.substr(std::size_t(end - text.data()));
    const std::span<const Unit> units =
        quantity == Quantity::SPEED_KMH ? std::span<const Unit>(SPEED_UNITS) : std::span<const Unit>(HEIGHT_UNITS);
    for (const Unit& known : units)
        if (known.name == unit) return {number * known.factor, {}};
    return {0.0, "takes the units " + std::string(units_of(quantity)) + ", not \"" + std::string(text) + "\""};
}
