// The variometer's needle callback: the shared climb sampling over the gauge's own variables.
#include "vario_callbacks.h"

VarioClimb vario_climb;

FLOAT64 GAUGE_CALL vario_needle_cb(MODULE_VAR*) {
    return vario_sampled_climb(vario_climb, vario_vs_var, vario_airspeed_var);
}
