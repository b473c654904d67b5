// A sine through a beep envelope and a volume, rendered buffer after buffer: the phase runs
// on from one buffer to the next, the pitch glides to a new tone while it sounds (out of
// silence a tone starts at its own pitch), beeps and volume changes start and end on short
// ramps, so nothing clicks. It behaves as the live page's
// synthesiser: a change between silence, a steady tone and beeps starts the new pattern at
// once; a new beep rate takes over at the next edge of the beeps.
#pragma once

#include <cstdint>

#include "vario_tone.h"

class ToneSynth {
public:
    explicit ToneSynth(int32_t rate_hz);

    // The tone from the next sample rendered on.
    void set_tone(const VarioTone& tone);
    // 0 to 1 of full scale. The first setting applies at once, later ones glide.
    void set_volume(double level);
    // The next frames of the sound, mono 16-bit.
    void render(int16_t* samples, int32_t frames);

private:
    void on_edge();

    double rate_hz_;
    VarioTone tone_;
    double frequency_hz_ = 0.0;  // the pitch now, gliding to tone_'s
    bool pitch_set_ = false;
    double phase_ = 0.0;         // radians, in [0, 2 pi)
    double envelope_ = 0.0;      // 0 silent, 1 sounding
    double envelope_target_ = 0.0;
    bool beep_on_ = false;
    double frames_to_edge_ = -1.0;  // to the beeps' next edge; negative: none ahead
    double volume_ = 0.0;
    double volume_target_ = 0.0;
    bool volume_set_ = false;
    double pitch_step_, envelope_step_, volume_step_;  // each sample's share of the way to its target
};
