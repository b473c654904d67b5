// The element records of a gauge's chain: the header every element starts with, then
// the static image, needle, string, slider, icon and sprite.
//
// Every element is declared by the module and read by the host from element_list_install
// until element_list_kill. The host refreshes an element's source variables and calls
// its callbacks when it updates the element (element_list_update, or its own update in
// version 800), in chain order, on the panel thread. Fields marked host are the host's
// working space: declared zero, never written by the module.
#pragma once

#include <cstdint>

#include "callbacks.h"
#include "layout_checks.h"
#include "variables.h"

enum GAUGE_ELEMENT_TYPE : uint32_t {
    ELEMENT_TYPE_STATIC_IMAGE = 0,
    ELEMENT_TYPE_NEEDLE = 1,
    ELEMENT_TYPE_STRING = 2,
    ELEMENT_TYPE_SLIDER = 3,
    ELEMENT_TYPE_ICON = 4,
    ELEMENT_TYPE_SPRITE = 6,
};

constexpr uint32_t IMAGE_USE_TRANSPARENCY = 0x1;  // pure black is not drawn
constexpr uint32_t IMAGE_USE_ERASE = 0x2;
constexpr uint32_t IMAGE_USE_BRIGHT = 0x4;
constexpr uint32_t IMAGE_BILINEAR = 0x80;         // smooth drawing
constexpr uint32_t IMAGE_LIT_AT_NIGHT = 0x4000;
constexpr uint32_t IMAGE_HIDDEN = 0x40000000;     // not drawn while set

constexpr uint32_t NO_RESOURCE = 0xFFFFFFFFu;

#pragma pack(push, 4)

// The first 60 bytes of every element. Of the module's fields only IMAGE_HIDDEN in
// image_flags changes at run time: a callback may set or clear it on its own element
// while the host updates it.
struct ELEMENT_HEADER {
    uint32_t element_type{};
    uint32_t resource_id{};
    PIXPOINT position{};
    PIXPOINT previous_position{};     // host
    PIXPOINT ofs{};
    GAUGEHDR* gauge_header{};
    ELEMENT_HEADER* previous_element{}; // host
    ELEMENT_HEADER** next_element{};  // null-terminated next list, or null
    FAILURE_RECORD* failure_systems{};
    uint32_t image_flags{};
    uint32_t special_instrumentation{};
    uint32_t reserved{};
};
GAUGE_SIZE(ELEMENT_HEADER, 60);
GAUGE_PIN(ELEMENT_HEADER, resource_id, 4);
GAUGE_PIN(ELEMENT_HEADER, position, 8);
GAUGE_PIN(ELEMENT_HEADER, previous_position, 16);
GAUGE_PIN(ELEMENT_HEADER, ofs, 24);
GAUGE_PIN(ELEMENT_HEADER, gauge_header, 32);
GAUGE_PIN(ELEMENT_HEADER, previous_element, 36);
GAUGE_PIN(ELEMENT_HEADER, next_element, 40);
GAUGE_PIN(ELEMENT_HEADER, failure_systems, 44);
GAUGE_PIN(ELEMENT_HEADER, image_flags, 48);
GAUGE_PIN(ELEMENT_HEADER, special_instrumentation, 52);
GAUGE_PIN(ELEMENT_HEADER, reserved, 56);

// The host's record of an installed bitmap. The host owns it from install until kill;
// modules read `dim` only.
struct IMAGE_INFO {
    uint32_t host_word{};
    PIXPOINT dim{};  // installed width and height in pixels
};
GAUGE_SIZE(IMAGE_INFO, 12);
GAUGE_PIN(IMAGE_INFO, dim, 4);

// A bitmap that stays where it is; every chain's root is one, the gauge's face.
// image_data is written by the host at element_list_install and good until
// element_list_kill; the install routine reads the face size there, and a mouse
// function may.
struct ELEMENT_STATIC_IMAGE {
    ELEMENT_HEADER header{};
    IMAGE_INFO* image_data{};  // host: filled by element_list_install
    uint32_t host[4]{};
};
GAUGE_SIZE(ELEMENT_STATIC_IMAGE, 80);
GAUGE_PIN(ELEMENT_STATIC_IMAGE, image_data, 60);

// A needle turned about `position` by its value: through the table's rows when it has
// one, else by the value in degrees clockwise.
struct ELEMENT_NEEDLE {
    ELEMENT_HEADER header{};
    MODULE_VAR source_var{};
    ELEMENT_CALLBACK source_fn{};
    uint32_t reserved{};
    PIXPOINT reserved_point{};
    PIXPOINT needle_data{};            // (0, 0) but in the altimeter's hands
    NONLINEARITY* nonlinearity{};
    uint32_t nonlinearity_table_size{};
    int32_t max_degrees_per_tick{};    // 0 = no limit
    uint32_t host[25]{};
};
GAUGE_SIZE(ELEMENT_NEEDLE, 224);
GAUGE_PIN(ELEMENT_NEEDLE, source_var, 60);
GAUGE_PIN(ELEMENT_NEEDLE, source_fn, 88);
GAUGE_PIN(ELEMENT_NEEDLE, reserved, 92);
GAUGE_PIN(ELEMENT_NEEDLE, reserved_point, 96);
GAUGE_PIN(ELEMENT_NEEDLE, needle_data, 104);
GAUGE_PIN(ELEMENT_NEEDLE, nonlinearity, 112);
GAUGE_PIN(ELEMENT_NEEDLE, nonlinearity_table_size, 116);
GAUGE_PIN(ELEMENT_NEEDLE, max_degrees_per_tick, 120);
GAUGE_PIN(ELEMENT_NEEDLE, host, 124);

// The version-800 needle: the 610 fields, then an element callback that receives the
// element itself.
struct ELEMENT_NEEDLE_800 {
    ELEMENT_NEEDLE needle{};           // needle.source_fn is null
    ELEMENT_CALLBACK_800 element_callback{};
    uint32_t reserved[2]{};
};
GAUGE_SIZE(ELEMENT_NEEDLE_800, 236);
GAUGE_PIN(ELEMENT_NEEDLE_800, element_callback, 224);
GAUGE_PIN(ELEMENT_NEEDLE_800, reserved, 228);

// Text buffer: allocated by the host at install, holds max_string_length + 1 bytes,
// valid until kill. The gauge's callbacks write a zero-terminated text of at most
// max_string_length characters into it while the host updates the gauge (one callback
// may write the buffers of the gauge's other strings too); the host draws what it holds.
struct ELEMENT_STRING {
    ELEMENT_HEADER header{};
    MODULE_VAR source_var[3];
    uint32_t host_a[6]{};
    ELEMENT_CALLBACK source_fn{};
    uint32_t host_b[3]{};
    char* string{};
    uint32_t host_c{};
    uint32_t box_width{};
    uint32_t box_height{};
    uint32_t host_d[2]{};
    uint32_t fg_color{};          // 0x00BBGGRR
    uint32_t bg_color{};
    uint32_t hilite_color{};
    uint32_t host_e[7]{};
    char font_name[32];
    uint32_t font_weight{};       // 400 normal, 700 bold
    uint32_t font_charset{};
    uint32_t draw_text_flags{};   // 0x1 centre horizontally, 0x4 vertically, 0x20 one line
    uint32_t max_string_length{};
    uint32_t reserved[4]{};
};
GAUGE_SIZE(ELEMENT_STRING, 312);
GAUGE_PIN(ELEMENT_STRING, source_var, 60);
GAUGE_PIN(ELEMENT_STRING, host_a, 144);
GAUGE_PIN(ELEMENT_STRING, source_fn, 168);
GAUGE_PIN(ELEMENT_STRING, host_b, 172);
GAUGE_PIN(ELEMENT_STRING, string, 184);
GAUGE_PIN(ELEMENT_STRING, host_c, 188);
GAUGE_PIN(ELEMENT_STRING, box_width, 192);
GAUGE_PIN(ELEMENT_STRING, box_height, 196);
GAUGE_PIN(ELEMENT_STRING, host_d, 200);
GAUGE_PIN(ELEMENT_STRING, fg_color, 208);
GAUGE_PIN(ELEMENT_STRING, bg_color, 212);
GAUGE_PIN(ELEMENT_STRING, hilite_color, 216);
GAUGE_PIN(ELEMENT_STRING, host_e, 220);
GAUGE_PIN(ELEMENT_STRING, font_name, 248);
GAUGE_PIN(ELEMENT_STRING, font_weight, 280);
GAUGE_PIN(ELEMENT_STRING, font_charset, 284);
GAUGE_PIN(ELEMENT_STRING, draw_text_flags, 288);
GAUGE_PIN(ELEMENT_STRING, max_string_length, 292);
GAUGE_PIN(ELEMENT_STRING, reserved, 296);

constexpr uint32_t DT_CENTER_FLAG = 0x1;
constexpr uint32_t DT_VCENTER_FLAG = 0x4;
constexpr uint32_t DT_SINGLELINE_FLAG = 0x20;

// A bitmap moved from `position` by its y value times scale_y, in pixels.
struct ELEMENT_SLIDER {
    ELEMENT_HEADER header{};
    MODULE_VAR source_var_x{};
    ELEMENT_CALLBACK source_fn_x{};   // no slider of the system moves sideways
    uint32_t reserved_x{};
    FLOAT64 scale_x{};
    MODULE_VAR source_var_y{};
    ELEMENT_CALLBACK source_fn_y{};
    FLOAT64 scale_y{};                // pixels per unit of value
    uint32_t host[6]{};
};
GAUGE_SIZE(ELEMENT_SLIDER, 168);
GAUGE_PIN(ELEMENT_SLIDER, source_var_x, 60);
GAUGE_PIN(ELEMENT_SLIDER, source_fn_x, 88);
GAUGE_PIN(ELEMENT_SLIDER, scale_x, 96);
GAUGE_PIN(ELEMENT_SLIDER, source_var_y, 104);
GAUGE_PIN(ELEMENT_SLIDER, source_fn_y, 132);
GAUGE_PIN(ELEMENT_SLIDER, scale_y, 136);
GAUGE_PIN(ELEMENT_SLIDER, host, 144);

// One of picture_count bitmaps, the one its value numbers.
struct ELEMENT_ICON {
    ELEMENT_HEADER header{};
    MODULE_VAR source_var{};
    ELEMENT_CALLBACK source_fn{};
    uint32_t reserved[5]{};
    uint32_t picture_count{};         // picture k is resource_id + 3 k
    uint32_t host[5]{};
};
GAUGE_SIZE(ELEMENT_ICON, 136);
GAUGE_PIN(ELEMENT_ICON, source_var, 60);
GAUGE_PIN(ELEMENT_ICON, source_fn, 88);
GAUGE_PIN(ELEMENT_ICON, reserved, 92);
GAUGE_PIN(ELEMENT_ICON, picture_count, 112);
GAUGE_PIN(ELEMENT_ICON, host, 116);

// A texture moved by its x and y values and turned by its rotation value about `ofs`,
// seen through its mask (resource_id + 3) at `position`.
struct ELEMENT_SPRITE {
    ELEMENT_HEADER header{};
    MODULE_VAR source_var_x{};
    ELEMENT_CALLBACK source_fn_x{};
    FLOAT64 scale_x{};
    MODULE_VAR source_var_y{};
    ELEMENT_CALLBACK source_fn_y{};
    FLOAT64 scale_y{};
    MODULE_VAR source_var_0{};        // rotation
    ELEMENT_CALLBACK source_fn_0{};
    FLOAT64 scale_0{};
    FLOAT32 texture_scale_x{};
    FLOAT32 texture_scale_y{};
    PIXPOINT texture_point{};
    uint32_t host[31]{};
};
GAUGE_SIZE(ELEMENT_SPRITE, 320);
GAUGE_PIN(ELEMENT_SPRITE, source_var_x, 60);
GAUGE_PIN(ELEMENT_SPRITE, source_fn_x, 88);
GAUGE_PIN(ELEMENT_SPRITE, scale_x, 92);
GAUGE_PIN(ELEMENT_SPRITE, source_var_y, 100);
GAUGE_PIN(ELEMENT_SPRITE, source_fn_y, 128);
GAUGE_PIN(ELEMENT_SPRITE, scale_y, 132);
GAUGE_PIN(ELEMENT_SPRITE, source_var_0, 140);
GAUGE_PIN(ELEMENT_SPRITE, source_fn_0, 168);
GAUGE_PIN(ELEMENT_SPRITE, scale_0, 172);
GAUGE_PIN(ELEMENT_SPRITE, texture_scale_x, 180);
GAUGE_PIN(ELEMENT_SPRITE, texture_scale_y, 184);
GAUGE_PIN(ELEMENT_SPRITE, texture_point, 188);
GAUGE_PIN(ELEMENT_SPRITE, host, 196);

#pragma pack(pop)
