// Our gauges' elements by name, where the host needs one: the flight chart reads the
// variometer's needle and the flight computer's speed command through it, and the trace's
// column dictionary says what each element shows. An element is known by its module and
// its place in the gauge's chain; the table in element_names.cpp is the one place that
// knows those places, and says each element's kind and bitmap or string length too, so
// that a test holds it against the chains as the modules install them.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "host/core/panel/gauge_instance.h"

struct NamedElement {
    const char* module;      // the module file's name, e.g. "QT.VRX-80"
    int chain_index;
    uint32_t element_type;   // ELEMENT_TYPE_*
    uint32_t resource_id;    // its (first) bitmap; NO_RESOURCE for a string
    uint32_t string_length;  // a string's max_string_length; 0 for other kinds
    const char* name;        // e.g. "needle"
    const char* shows;       // what a pilot reads off it
};

// What the value a needle's update produced means in its gauge's own unit: the trace
// gives it beside the needle's angle, as (value - offset) x scale.
struct NeedleValue {
    const char* module;
    int chain_index;
    double offset;      // the value that reads 0
    double scale;       // from the value past the offset to the unit below
    const char* unit;   // "km/h", "m/s", "m", "degrees"
    const char* means;  // "the airspeed the needle points at"
};

// Every row of the table, gauge by gauge in chain order.
std::span<const NamedElement> named_elements();

// The entry of the element at a place of a module's chain, or null for one not in the table.
const NamedElement* named_element(std::string_view module, size_t chain_index);

// How a needle's value reads in its gauge's unit, or null for an element not in that table.
const NeedleValue* needle_value(std::string_view module, size_t chain_index);

// A gauge's element by name, or null when the gauge's module has no element of that name
// (or is not one of ours, or the gauge is not installed).
const ElementState* element_named(const GaugeInstance& gauge, std::string_view name);

// The chain place of a module's element by name, or nothing for one not in the table: for
// a caller that reads the same element every frame, to look it up once and keep it.
std::optional<size_t> chain_index_named(std::string_view module, std::string_view name);

// A gauge's element at a chain place, or null for no place or one its chain does not have
// (the gauge is not installed).
const ElementState* element_at(const GaugeInstance& gauge, std::optional<size_t> chain_index);
