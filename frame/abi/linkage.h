// The two records a module exports, and nothing else: Linkage, through which the host
// finds the gauge, and ImportTable, where the host leaves its panel operations.
#pragma once

#include <cstdint>

#include "callbacks.h"
#include "gauge_header.h"
#include "layout_checks.h"
#include "panel_operations.h"

#if defined(_WIN32)
#define GAUGE_EXPORT __declspec(dllexport)
#else
#define GAUGE_EXPORT __attribute__((visibility("default")))
#endif

constexpr uint32_t LINKAGE_RECORD_ID = 0x13;
constexpr uint32_t IMPORT_TABLE_ID = 0x0F;
constexpr uint32_t MODULE_VERSION_610 = 0;
constexpr uint32_t MODULE_VERSION_800 = 0x800;

#pragma pack(push, 4)

// Declared by the module and only read by the host, from load to unload: the host
// checks the record id, calls module_init after it filled ImportTable, and module_deinit
// before it unloads the module.
struct GAUGE_LINKAGE {
    uint32_t record_id;
    MODULE_ROUTINE module_init;
    MODULE_ROUTINE module_deinit;
    uint32_t flags;
    uint32_t module_status;
    uint32_t module_version;
    GAUGEHDR* gauge_list[2];  // the module's one gauge, then null
};
GAUGE_SIZE(GAUGE_LINKAGE, 32);
GAUGE_PIN(GAUGE_LINKAGE, module_init, 4);
GAUGE_PIN(GAUGE_LINKAGE, module_deinit, 8);
GAUGE_PIN(GAUGE_LINKAGE, flags, 12);
GAUGE_PIN(GAUGE_LINKAGE, module_status, 16);
GAUGE_PIN(GAUGE_LINKAGE, module_version, 20);
GAUGE_PIN(GAUGE_LINKAGE, gauge_list, 24);

struct IMPORT_ENTRY {
    uint32_t id;
    void* pointer;
};

// Declared by the module with a null table. The host stores its table's address in
// `panels` before it calls anything in the module; the module reads it at every call
// (see panel_calls.h), and it stays good until unload.
struct IMPORT_TABLE {
    uint32_t id;                 // 0x0F
    PANEL_OPERATIONS* panels;    // stored by the host before its first call
    IMPORT_ENTRY end;            // 0, null
};
GAUGE_SIZE(IMPORT_TABLE, 16);
GAUGE_PIN(IMPORT_TABLE, panels, 4);
GAUGE_PIN(IMPORT_TABLE, end, 8);

#pragma pack(pop)
