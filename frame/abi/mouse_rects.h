// A gauge's mouse rectangle list: groups of a parent, its children and user records, and
// an end of parent each, then an end of list.
#pragma once

#include <cstdint>

#include "callbacks.h"
#include "layout_checks.h"
#include "variables.h"

enum MOUSE_RECT_TYPE : uint32_t {
    MOUSE_RECT_EOL = 0,
    MOUSE_RECT_PARENT = 1,
    MOUSE_RECT_CHILD = 2,
    MOUSE_RECT_END_PARENT = 3,
    MOUSE_RECT_USER = 4,
};

enum MOUSE_CURSOR : int32_t {
    CURSOR_NONE = -1,
    CURSOR_UPARROW = 1,
    CURSOR_DOWNARROW = 2,
    CURSOR_HAND = 5,
};

constexpr uint32_t MOUSE_LEFTSINGLE = 0x20000000;  // left button click
constexpr uint32_t MOUSE_DOWN_REPEAT = 0x00200000; // repeated calls while held
constexpr uint32_t MOUSE_LEFTDRAG = 0x00800000;    // calls while dragged with left held

#pragma pack(push, 4)

// One record of the list. Declared by the module and only read by the host:
// mouse_list_install fits the boxes to the installed face, and from mouse_list_register
// until mouse_list_unregister a child's mouse_function is called on the panel thread
// (see callbacks.h). A parent's box places its group on the face and carries the help
// id; a child's box is relative to its parent's.
struct MOUSERECT {
    uint32_t rect_type;
    PIXBOX relative_box;
    int32_t cursor;
    uint32_t help_id;
    uint32_t mouse_flags;
    uint32_t event_id;
    union {
        MOUSE_FUNCTION mouse_function;  // child
        const char* user_text;          // user record: zero-terminated text
    };
    const void* api_data;               // user record: its argument list; else null
};
GAUGE_SIZE(MOUSERECT, 44);
GAUGE_PIN(MOUSERECT, relative_box, 4);
GAUGE_PIN(MOUSERECT, cursor, 20);
GAUGE_PIN(MOUSERECT, help_id, 24);
GAUGE_PIN(MOUSERECT, mouse_flags, 28);
GAUGE_PIN(MOUSERECT, event_id, 32);
GAUGE_PIN(MOUSERECT, mouse_function, 36);
GAUGE_PIN(MOUSERECT, api_data, 40);

#pragma pack(pop)
