// The functions a module hands the host, by type: module init and deinit, the seven gauge
// routines, element callbacks, mouse functions and the version-800 gauge callback.
//
// The host calls every one of them on its one panel thread, one call at a time, never
// two at once and never from within another; a module has no threads, queues, timers or
// locks of its own, and its callbacks share its static data on that basis.
#pragma once

#include <cstdint>

#include "calling_convention.h"
#include "variables.h"

struct GAUGEHDR;
struct ELEMENT_HEADER;

using MODULE_HANDLE = void*;  // the module's instance handle, opaque to the gauge

// Module init and deinit: called at load, after the host filled ImportTable, and at unload.
using MODULE_ROUTINE = void(GAUGE_CALL*)();
// A version-610 gauge's routines: query, initialize, update, draw and kill take nothing,
// install the module's instance handle (to pass on to element_list_install), generate
// the host's phase number.
using GAUGE_ROUTINE = void(GAUGE_CALL*)();
using GAUGE_INSTALL_ROUTINE = void(GAUGE_CALL*)(MODULE_HANDLE);
using GAUGE_GENERATE_ROUTINE = void(GAUGE_CALL*)(uint32_t phase);
// Called while the host updates the element, after it refreshed the element's variables;
// the result replaces the variable's value. Version 610: receives the element's source
// variable (for sliders and sprites, that of its own axis).
using ELEMENT_CALLBACK = FLOAT64(GAUGE_CALL*)(MODULE_VAR*);
// Version 800: receives the element record itself.
using ELEMENT_CALLBACK_800 = FLOAT64(GAUGE_CALL*)(ELEMENT_HEADER*);
// Called between frames from mouse_list_register until mouse_list_unregister, for the
// actions the child's mouse flags name. Receives the click point relative to the child's
// box (valid during the call only) and the mouse flags of the action.
using MOUSE_FUNCTION = uint32_t(GAUGE_CALL*)(PIXPOINT*, uint32_t mouse_flags);
// Version 800: called at every stage of the gauge's life in place of the routines, with
// the stage's service number.
using GAUGE_CALLBACK_800 = void(GAUGE_CALL*)(GAUGEHDR*, int32_t service, uint32_t datum);
