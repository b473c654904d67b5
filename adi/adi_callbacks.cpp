// The attitude indicator's pitch callback: the ball moves no further than 45 degrees of pitch.
#include "adi_callbacks.h"

#include "adi_geometry.h"
#include "frame/held_reading.h"

namespace {
HeldReading adi_pitch_reading;
}  // namespace

double adi_limit_pitch(double pitch_deg) {
    if (pitch_deg > ADI_PITCH_LIMIT_DEGREES) return ADI_PITCH_LIMIT_DEGREES;
    if (pitch_deg < -ADI_PITCH_LIMIT_DEGREES) return -ADI_PITCH_LIMIT_DEGREES;
    return pitch_deg;
}

FLOAT64 GAUGE_CALL adi_pitch_cb(MODULE_VAR* pitch) { return adi_pitch_reading.hold(adi_limit_pitch(pitch->var_value.n)); }
