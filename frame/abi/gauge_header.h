// The gauge header: the gauge's name, its element-list slot and, by version, its seven
// routines (610) or its mouse list and gauge callback (800).
#pragma once

#include <cstdint>

#include "callbacks.h"
#include "layout_checks.h"
#include "mouse_rects.h"

constexpr uint32_t GAUGE_HEADER_VERSION_610 = 610;
constexpr uint32_t GAUGE_HEADER_VERSION_800 = 800;

#pragma pack(push, 4)

// Declared by the module; the host finds it through Linkage and reads it from load to
// unload. The host array is the host's working space: declared zero, never written by
// the module. A version-610 header fills the routine slots and leaves mouse_rect and
// gauge_callback null; a version-800 header leaves the routines null and names its
// mouse list and gauge callback, and the host runs the element chain and mouse list itself.
struct GAUGEHDR {
    uint32_t gauge_header_version{};
    const char* gauge_name{};
    ELEMENT_HEADER** elements_list{};  // slot holding the root element's address
    GAUGE_ROUTINE query_routine{};
    GAUGE_INSTALL_ROUTINE install_routine{};
    GAUGE_ROUTINE initialize_routine{};
    GAUGE_ROUTINE update_routine{};
    GAUGE_GENERATE_ROUTINE generate_routine{};
    GAUGE_ROUTINE draw_routine{};
    GAUGE_ROUTINE kill_routine{};
    uint32_t reserved{};
    uint32_t size_x_mm{};              // nominal width on the panel
    uint32_t host[8]{};
    MOUSERECT* mouse_rect{};           // version 800 only; null in 610
    GAUGE_CALLBACK_800 gauge_callback{}; // version 800 only; null in 610
};
GAUGE_SIZE(GAUGEHDR, 88);
GAUGE_PIN(GAUGEHDR, gauge_name, 4);
GAUGE_PIN(GAUGEHDR, elements_list, 8);
GAUGE_PIN(GAUGEHDR, query_routine, 12);
GAUGE_PIN(GAUGEHDR, install_routine, 16);
GAUGE_PIN(GAUGEHDR, initialize_routine, 20);
GAUGE_PIN(GAUGEHDR, update_routine, 24);
GAUGE_PIN(GAUGEHDR, generate_routine, 28);
GAUGE_PIN(GAUGEHDR, draw_routine, 32);
GAUGE_PIN(GAUGEHDR, kill_routine, 36);
GAUGE_PIN(GAUGEHDR, reserved, 40);
GAUGE_PIN(GAUGEHDR, size_x_mm, 44);
GAUGE_PIN(GAUGEHDR, mouse_rect, 80);
GAUGE_PIN(GAUGEHDR, gauge_callback, 84);

#pragma pack(pop)
