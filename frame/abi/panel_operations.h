// The host's panel operations: the table of functions the host lends every module,
// each at the byte offset the simulator gives it in its 32-bit table.
#pragma once

#include <cstddef>
#include <cstdint>

#include "callbacks.h"
#include "calling_convention.h"
#include "elements.h"
#include "gauge_header.h"
#include "mouse_rects.h"
#include "variables.h"

#pragma pack(push, 4)

// The table is the host's: valid from the moment the host stores its address in the
// module's ImportTable, before its first call into the module, until it unloads the
// module. A module calls the operations only from within the host's own calls into it
// (routines, callbacks, mouse functions), so on the panel thread, and uses no result.
struct PANEL_OPERATIONS {
    void* reserved_00[0x60 / 4];
    void(GAUGE_CALL* element_list_query)(ELEMENT_HEADER* root);
    void(GAUGE_CALL* element_list_install)(ELEMENT_HEADER* root, MODULE_HANDLE module);
    void(GAUGE_CALL* element_list_initialize)(ELEMENT_HEADER* root);
    void(GAUGE_CALL* element_list_update)(ELEMENT_HEADER* root);
    void(GAUGE_CALL* element_list_generate)(ELEMENT_HEADER* root, uint32_t phase);
    void(GAUGE_CALL* element_list_plot)(ELEMENT_HEADER* root);
    void* reserved_78;
    void(GAUGE_CALL* element_list_kill)(ELEMENT_HEADER* root);
    // face_size points into the root's image record and stays good until kill.
    void(GAUGE_CALL* mouse_list_install)(MOUSERECT* list, GAUGEHDR* header, PIXPOINT* face_size);
    void(GAUGE_CALL* mouse_list_register)(MOUSERECT* list, GAUGEHDR* header);
    void(GAUGE_CALL* mouse_list_unregister)(MOUSERECT* list, GAUGEHDR* header);
    void* reserved_8c;
    void(GAUGE_CALL* trigger_key_event)(uint32_t event_id, uint32_t value);
    void* reserved_94;
    void(GAUGE_CALL* initialize_var)(MODULE_VAR* var);
    void* reserved_9c;
    void(GAUGE_CALL* lookup_var)(MODULE_VAR* var);
};

#pragma pack(pop)

// Checked on every target by slot, so the table reads the same with wider pointers.
#define GAUGE_SLOT_AT(field, byte_offset) \
    static_assert(offsetof(PANEL_OPERATIONS, field) == (byte_offset) / 4 * sizeof(void*), \
                  #field " sits at byte " #byte_offset " of the 32-bit table")
GAUGE_SLOT_AT(element_list_query, 0x60);
GAUGE_SLOT_AT(element_list_install, 0x64);
GAUGE_SLOT_AT(element_list_initialize, 0x68);
GAUGE_SLOT_AT(element_list_update, 0x6C);
GAUGE_SLOT_AT(element_list_generate, 0x70);
GAUGE_SLOT_AT(element_list_plot, 0x74);
GAUGE_SLOT_AT(element_list_kill, 0x7C);
GAUGE_SLOT_AT(mouse_list_install, 0x80);
GAUGE_SLOT_AT(mouse_list_register, 0x84);
GAUGE_SLOT_AT(mouse_list_unregister, 0x88);
GAUGE_SLOT_AT(trigger_key_event, 0x90);
GAUGE_SLOT_AT(initialize_var, 0x98);
GAUGE_SLOT_AT(lookup_var, 0xA0);
#undef GAUGE_SLOT_AT
GAUGE_SIZE(PANEL_OPERATIONS, 0xA4);
