// The climb-to-tone mapping, point for point the live page's varioTone with its defaults.
#include "vario_tone.h"

#include <algorithm>
#include <cmath>

VarioTone vario_tone(double climb_ms) {
    if (!std::isfinite(climb_ms)) return {};
    if (climb_ms >= VARIO_TONE_DEAD_BAND_LOW_MS && climb_ms <= VARIO_TONE_DEAD_BAND_HIGH_MS) return {};
    const double share = std::clamp(climb_ms / VARIO_TONE_RANGE_MS, -1.0, 1.0);
    const double frequency_hz = share >= 0.0 ? VARIO_TONE_ZERO_HZ + share * (VARIO_TONE_CLIMB_HZ - VARIO_TONE_ZERO_HZ)
                                             : VARIO_TONE_ZERO_HZ + share * (VARIO_TONE_ZERO_HZ - VARIO_TONE_SINK_HZ);
    if (climb_ms <= 0.0) return {true, frequency_hz, 0.0, 1.0};
    const double period_ms =
        VARIO_TONE_SLOW_PERIOD_MS + share * (VARIO_TONE_FAST_PERIOD_MS - VARIO_TONE_SLOW_PERIOD_MS);
    return {true, frequency_hz, period_ms, VARIO_TONE_DUTY};
}
