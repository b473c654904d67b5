// The records a gauge module and its host share, one header per concern: what every
// field is, where it lies, who writes it and until when it is good. Both sides of the
// boundary include this header and nothing else of each other.
#pragma once

#include "abi/calling_convention.h"  // GAUGE_CALL: how every function crosses the boundary
#include "abi/layout_checks.h"       // GAUGE_PIN, GAUGE_SIZE: each record's layout, checked
#include "abi/variables.h"           // PIXPOINT, PIXBOX, MODULE_VAR, NONLINEARITY, FAILURE_RECORD
#include "abi/callbacks.h"           // the routines, callbacks and mouse functions, and their thread
#include "abi/mouse_rects.h"         // MOUSERECT
#include "abi/gauge_header.h"        // GAUGEHDR
#include "abi/elements.h"            // ELEMENT_HEADER and the six element records
#include "abi/panel_operations.h"    // PANEL_OPERATIONS: the host's table
#include "abi/linkage.h"             // GAUGE_LINKAGE, IMPORT_TABLE: the module's two exports
