// What an element shows, said once for every reader: the trace, the probe, inspect and
// the live view each format the same report their own way. A needle shows its angle, a
// string its text, an icon its picture, a slider its x and y offsets, a sprite its x and
// y offsets and its turn.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "host/core/elements/element_state.h"

// A number (degrees or pixels), a whole number (an icon's picture, -1 for none) or a text.
enum class ShownKind { Number, Whole, Text };

struct ShownValue {
    const char* name;       // "angle", "text", "picture", "x", "y" or "rotation"
    ShownKind kind = ShownKind::Number;
    double number = 0.0;
    std::string_view text;  // a string's text as its buffer holds it, up to its declared length
    bool has_text = true;   // false for a string without a buffer (install gave it none)
};

struct ElementReport {
    const char* kind;       // "needle", "string" ...
    bool hidden = false;    // the element's hidden flag is set
    bool updated = false;   // an update has produced its value
    double value = 0.0;     // the value the last update produced
    std::array<ShownValue, 3> shown{};
    size_t shown_count = 0;

    std::span<const ShownValue> values() const { return {shown.data(), shown_count}; }
};

ElementReport report_element(const ElementState& state);

// The names of the values an element of a type shows, in the report's order.
std::span<const char* const> shown_value_names(uint32_t element_type);
