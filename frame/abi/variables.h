// The small records every other record is made of: points and boxes on the face, a
// simulator variable as the module sees it, a needle table's row and a failure list's entry.
#pragma once

#include <cstdint>

#include "layout_checks.h"

using FLOAT64 = double;
using FLOAT32 = float;

#pragma pack(push, 4)

// A point in pixels of the gauge's face bitmap, origin at its top-left corner, y down.
struct PIXPOINT {
    int32_t x{};
    int32_t y{};
};
GAUGE_SIZE(PIXPOINT, 8);

// A box in face pixels: its top-left corner, width and height.
struct PIXBOX {
    int32_t x{};
    int32_t y{};
    int32_t width{};
    int32_t height{};
};
GAUGE_SIZE(PIXBOX, 16);

union VAR_VALUE {
    FLOAT64 n;          // every variable of the system but one
    uint32_t d;         // the COM frequency word, read from the first four bytes
    uint8_t bytes[8];
};
GAUGE_SIZE(VAR_VALUE, 8);

// A simulator variable as the module sees it. The module declares `id` alone and never
// writes the rest. The host fills var_ptr and var_type when it binds the variable
// (initialize_var for a free-standing one, element_list_initialize for an element's
// source) and writes var_value at every refresh: lookup_var for a free-standing
// variable, the element's update, right before its callback, for a source. A value is
// good from that refresh until the next; the record is the module's static data, alive
// from load to unload.
struct MODULE_VAR {
    uint32_t id{};         // simulator token; 0 = no variable
    void* var_ptr{};       // host: set when bound
    uint32_t var_type{};   // host: set when bound
    VAR_VALUE var_value{}; // current value, written by lookup_var and by the host's refresh
    VAR_VALUE var_old{};   // host: previous value
};
GAUGE_SIZE(MODULE_VAR, 28);
GAUGE_PIN(MODULE_VAR, var_ptr, 4);
GAUGE_PIN(MODULE_VAR, var_type, 8);
GAUGE_PIN(MODULE_VAR, var_value, 12);
GAUGE_PIN(MODULE_VAR, var_old, 20);

// One row of a needle's table. The module declares pt and value, the rows in ascending
// order of value, and degrees as 0; the host computes degrees from pt at
// element_list_install and uses the rows until element_list_kill.
struct NONLINEARITY {
    PIXPOINT pt{};
    FLOAT64 value{};
    FLOAT64 degrees{};
};
GAUGE_SIZE(NONLINEARITY, 24);
GAUGE_PIN(NONLINEARITY, value, 8);
GAUGE_PIN(NONLINEARITY, degrees, 16);

// What the host does to an element while one of its failures is active.
enum FAILURE_ACTION : uint32_t {
    FAIL_ACTION_NONE = 0,
    FAIL_ACTION_FREEZE = 1,  // the element keeps its last value
    FAIL_ACTION_ZERO = 2,    // the element shows value 0
    FAIL_ACTION_NO_DRAW = 3,
    FAIL_ACTION_COVER = 4,
};

// One entry of a failure list; a list ends with an all-zero entry. Declared by the
// module and only read by the host, whenever it updates or draws an element that points
// to the list, from element_list_install until element_list_kill.
struct FAILURE_RECORD {
    uint32_t key{};
    uint32_t action{};
    uint32_t reserved{};
};
GAUGE_SIZE(FAILURE_RECORD, 12);
GAUGE_PIN(FAILURE_RECORD, action, 4);

#pragma pack(pop)
