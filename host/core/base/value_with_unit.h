// A value with its unit, as a pilot writes it: "54kt", "100kmh", "3280ft", "1000m", or a
// bare number in the quantity's own unit. One reading for the scenario language and the
// polar files alike.
#pragma once

#include <string>
#include <string_view>

enum class Quantity {
    SPEED_KMH,  // kmh (or km/h), kt, m/s; bare: km/h
    HEIGHT_M,   // m, ft; bare: m
};

struct ValueWithUnit {
    double value = 0.0;  // in the quantity's own unit (km/h, m)
    std::string error;   // empty when read: "takes the units kmh (or km/h), kt and m/s, not \"54kn\""
    bool read() const { return error.empty(); }
};

// The text as a finite number and an optional unit of the quantity right after it.
ValueWithUnit read_value_with_unit(std::string_view text, Quantity quantity);

// "kmh (or km/h), kt and m/s", for messages.
const char* units_of(Quantity quantity);
