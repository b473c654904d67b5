// Binding and refreshing module variables.
#include "module_variables.h"

void bind_variable(MODULE_VAR& var, const SimulatorVariables& sim) {
    var.var_ptr = &var;
    var.var_type = 1;
    refresh_variable(var, sim);
}

void refresh_variable(MODULE_VAR& var, const SimulatorVariables& sim) {
    if (var.id == 0) return;
    var.var_old = var.var_value;
    var.var_value = sim.read(var.id);
}
