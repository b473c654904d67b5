// The variometer's tone for a climb rate, as the live page's synthesiser sounds it by
// default: beeps in climb, higher and faster with the climb; a steady tone at 0 and in
// sink, lower with the sink; silence in the dead band.
#pragma once

struct VarioTone {
    bool audible = false;
    double frequency_hz = 0.0;
    double period_ms = 0.0;  // 0: a steady tone
    double duty = 0.0;       // the share of each period the tone sounds
};

constexpr double VARIO_TONE_RANGE_MS = 5.0;        // the climb and sink where the pitch stops changing
constexpr double VARIO_TONE_SINK_HZ = 200.0;       // at -5 m/s
constexpr double VARIO_TONE_ZERO_HZ = 500.0;       // at 0
constexpr double VARIO_TONE_CLIMB_HZ = 1500.0;     // at +5 m/s
constexpr double VARIO_TONE_SLOW_PERIOD_MS = 600.0;  // just above 0
constexpr double VARIO_TONE_FAST_PERIOD_MS = 150.0;  // at +5 m/s
constexpr double VARIO_TONE_DUTY = 2.0 / 3.0;
constexpr double VARIO_TONE_DEAD_BAND_LOW_MS = -0.3;
constexpr double VARIO_TONE_DEAD_BAND_HIGH_MS = 0.1;

// The tone for a climb rate in m/s (negative in sink); silent for no number.
VarioTone vario_tone(double climb_ms);
