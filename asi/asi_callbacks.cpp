// The airspeed indicator's needle callback: pins airspeeds above 300 km/h to the scale's
// end and keeps its last value for an airspeed that is no number.
#include "asi_callbacks.h"

#include "asi_geometry.h"
#include "frame/held_reading.h"

namespace {
HeldReading asi_reading;
}  // namespace

double asi_limit_knots(double knots) { return knots > ASI_MAX_KNOTS ? ASI_MAX_KNOTS : knots; }

FLOAT64 GAUGE_CALL asi_needle_cb(MODULE_VAR* airspeed) {
    return asi_reading.hold(asi_limit_knots(airspeed->var_value.n));
}
