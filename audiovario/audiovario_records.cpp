// The audio variometer "Corvantis Toon": a version-800 gauge whose host runs its chain and
// mouse list itself; a speaker face and a volume knob, and the variometer's climb as sound.
#include "audiovario_callbacks.h"
#include "audiovario_geometry.h"
#include "frame/module_exports.h"
#include "frame/mouse_records.h"
#include "frame/simulator_tokens.h"

extern GAUGEHDR toon_header;
extern ELEMENT_NEEDLE_800 toon_knob;

// The two variables, bound at initialize in this order.
MODULE_VAR toon_vs_var = {TOKEN_VERTICAL_SPEED_256THS_MS, nullptr, 0, {}, {}};
MODULE_VAR toon_airspeed_var = {TOKEN_AIRSPEED_KNOTS, nullptr, 0, {}, {}};

// The chain from the face to the last element, one element per next list.
ELEMENT_HEADER* toon_face_next[] = {&toon_knob.needle.header, nullptr};

ELEMENT_STATIC_IMAGE toon_face = {
    .header = {ELEMENT_TYPE_STATIC_IMAGE, TOON_FACE_BITMAP, {0, 0}, {}, {}, &toon_header, nullptr, toon_face_next,
               nullptr, 0x1, 0, 0},
};

ELEMENT_HEADER* toon_root = &toon_face.header;

// The knob's pointer: a needle without a table, so its callback's result is its angle.
ELEMENT_NEEDLE_800 toon_knob = {
    .needle = {
        .header = {ELEMENT_TYPE_NEEDLE, TOON_POINTER_BITMAP, TOON_KNOB_CENTRE, {}, TOON_POINTER_PIVOT,
                   &toon_header, nullptr, nullptr, nullptr, 0x3, 0, 0},
        .source_var = {0, nullptr, 0, {}, {}},
        .source_fn = nullptr,
    },
    .element_callback = toon_knob_cb,
};

MOUSERECT toon_mouse_list[] = {
    mouse_parent({0, 0, 0, 0}, 0),
    mouse_child(TOON_KNOB_DOWN_BOX, CURSOR_DOWNARROW, MOUSE_LEFTSINGLE, toon_knob_down_cb),  // knob, left half
    mouse_child(TOON_KNOB_UP_BOX, CURSOR_UPARROW, MOUSE_LEFTSINGLE, toon_knob_up_cb),        // knob, right half
    mouse_end_parent(),
    mouse_end_list(),
};

// Version 800: no routines; the host calls toon_gauge_cb at every stage instead.
GAUGEHDR toon_header = {
    .gauge_header_version = GAUGE_HEADER_VERSION_800,
    .gauge_name = "Corvantis Toon",
    .elements_list = &toon_root,
    .size_x_mm = 43,
    .mouse_rect = toon_mouse_list,
    .gauge_callback = toon_gauge_cb,
};

extern "C" {
GAUGE_EXPORT GAUGE_LINKAGE Linkage = make_linkage(&toon_header, MODULE_VERSION_800);
}
