// The synthesiser's sample loop: one-pole glides for pitch, envelope and volume, and the
// beep edges counted in frames.
#include "tone_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The live page's time constants: a beep's ramps (99 % in 20 ms), a change of pitch, of volume.
constexpr double RAMP_TIME_CONSTANT_S = 0.004;
constexpr double GLIDE_TIME_CONSTANT_S = 0.015;
constexpr double VOLUME_TIME_CONSTANT_S = 0.02;
constexpr double MIN_PERIOD_MS = 50.0;  // whatever the tone says: a beep needs its ramps
constexpr double FULL_SCALE = 32767.0;
constexpr double TWO_PI = 2.0 * std::numbers::pi;
constexpr double SILENT_ENVELOPE = 0.001;  // -60 dB

double step_for(double time_constant_s, double rate_hz) { return 1.0 - std::exp(-1.0 / (time_constant_s * rate_hz)); }

bool beeps(const VarioTone& tone) { return tone.audible && tone.period_ms > 0.0; }
bool same_kind(const VarioTone& a, const VarioTone& b) { return a.audible == b.audible && beeps(a) == beeps(b); }

}  // namespace

ToneSynth::ToneSynth(int32_t rate_hz)
    : rate_hz_(double(rate_hz)),
      pitch_step_(step_for(GLIDE_TIME_CONSTANT_S, double(rate_hz))),
      envelope_step_(step_for(RAMP_TIME_CONSTANT_S, double(rate_hz))),
      volume_step_(step_for(VOLUME_TIME_CONSTANT_S, double(rate_hz))) {}

void ToneSynth::set_tone(const VarioTone& tone) {
    // Out of silence the tone starts at its own pitch: a glide is heard only while it sounds.
    if (tone.audible && (!pitch_set_ || envelope_ < SILENT_ENVELOPE)) {
        frequency_hz_ = tone.frequency_hz;
        pitch_set_ = true;
    }
    const bool restart = !same_kind(tone, tone_);
    tone_ = tone;
    if (!restart) return;
    beep_on_ = false;
    if (beeps(tone_)) {
        frames_to_edge_ = 0.0;  // the first beep starts now
    } else {
        frames_to_edge_ = -1.0;
        envelope_target_ = tone_.audible ? 1.0 : 0.0;
    }
}

void ToneSynth::set_volume(double level) {
    volume_target_ = std::clamp(level, 0.0, 1.0);
    if (!volume_set_) volume_ = volume_target_;
    volume_set_ = true;
}

// A beep starts or ends; the next edge is the share of the period, at the rate the tone has now.
void ToneSynth::on_edge() {
    beep_on_ = !beep_on_;
    envelope_target_ = beep_on_ ? 1.0 : 0.0;
    const double period_ms = std::max(MIN_PERIOD_MS, tone_.period_ms);
    const double duty = std::clamp(tone_.duty, 0.05, 0.95);
    frames_to_edge_ += (beep_on_ ? duty : 1.0 - duty) * period_ms * rate_hz_ / 1000.0;
}

void ToneSynth::render(int16_t* samples, int32_t frames) {
    for (int32_t i = 0; i < frames; ++i) {
        while (frames_to_edge_ >= 0.0 && frames_to_edge_ < 1.0 && beeps(tone_)) on_edge();
        if (frames_to_edge_ >= 0.0) frames_to_edge_ -= 1.0;
        if (tone_.audible) frequency_hz_ += (tone_.frequency_hz - frequency_hz_) * pitch_step_;
        envelope_ += (envelope_target_ - envelope_) * envelope_step_;
        volume_ += (volume_target_ - volume_) * volume_step_;
        phase_ += TWO_PI * frequency_hz_ / rate_hz_;
        if (phase_ >= TWO_PI) phase_ -= TWO_PI;
        samples[i] = int16_t(std::lround(std::sin(phase_) * envelope_ * volume_ * FULL_SCALE));
    }
}
