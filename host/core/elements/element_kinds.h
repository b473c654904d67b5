// The element kinds the host supports, each with its install, update and kill side by
// side in a file of its own (static_image_element.cpp, needle_element.cpp, ...), and the
// table the chain dispatches through.
#pragma once

#include <cstddef>
#include <string>

#include "element_state.h"
#include "host/core/base/simulator_variables.h"

struct ElementKind {
    uint32_t type;
    const char* name;  // "needle", "static image", ...
    // Gives the element what it needs to be drawn; sets error (and leaves the element
    // without what it lacks) when it can't. Never throws: the module is still inside
    // its install routine.
    void (*install)(ElementState& state, const BitmapLookup& bitmaps, std::string& error);
    // Refreshes the sources, calls the callbacks and keeps what they made. A failure
    // action of freeze keeps what the last update made, zero shows value 0.
    void (*update)(ElementState& state, const SimulatorVariables& sim, uint32_t failure_action);
    // Releases what install gave and clears the record's pointers to it.
    void (*kill)(ElementState& state);
};

extern const ElementKind STATIC_IMAGE_ELEMENT;
extern const ElementKind NEEDLE_ELEMENT;
extern const ElementKind STRING_ELEMENT;
extern const ElementKind SLIDER_ELEMENT;
extern const ElementKind ICON_ELEMENT;
extern const ElementKind SPRITE_ELEMENT;

// The kind of an element type, or null for a type this host does not support.
const ElementKind* element_kind(uint32_t element_type);

// "needle", "string" ...; "unknown" for an unsupported type.
const char* element_type_name(uint32_t element_type);

// The longest text a string element may declare; beyond it the record is taken as corrupt.
constexpr uint32_t STRING_MAX_CHARS_LIMIT = 65535;
// The most pictures an icon may declare; beyond it the record is taken as corrupt.
constexpr uint32_t ICON_MAX_PICTURES = 1024;

// Shared by the kinds: the record behind a state as its own type.
template <typename Record>
Record& record_of(ElementState& state) {
    return *reinterpret_cast<Record*>(state.record);
}

// Freeze keeps what the element shows once it has shown something.
inline bool frozen(const ElementState& state, uint32_t failure_action) {
    return failure_action == FAIL_ACTION_FREEZE && state.updated;
}

// An axis's value: the callback's result, else the variable's value; an axis without
// token and callback stays at 0 whatever the module left in its variable.
double axis_value(MODULE_VAR& var, ELEMENT_CALLBACK callback, const SimulatorVariables& sim);

// An axis's value times its scale; an axis without token and callback is 0 even when
// its scale is no number.
double axis_offset(MODULE_VAR& var, ELEMENT_CALLBACK callback, double scale, const SimulatorVariables& sim);

// A result that is no number leaves the element where it was.
void keep_if_finite(double& field, double result);

// The icon picture a value selects, or -1 when it is no number or outside 0..count-1.
int icon_picture(double value, size_t picture_count);
