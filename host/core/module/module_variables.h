// Module variables: the simulator's values as the host hands them to a module's
// MODULE_VAR records, bound by token and refreshed before they are read.
#pragma once

#include "frame/gauge_frame.h"
#include "host/core/base/simulator_variables.h"

// Binds a variable to its token (the host reads tokens by id) and refreshes it.
void bind_variable(MODULE_VAR& var, const SimulatorVariables& sim);

// Refreshes a variable from the simulator, keeping its previous value in var_old; a
// variable without a token stays as it is.
void refresh_variable(MODULE_VAR& var, const SimulatorVariables& sim);
