// Keeps the sound device fed from the gauge's update: as far ahead as the device wants
// (75 ms with ALSA, 125 ms through the wave API) in buffers of 50 ms, never more than 250 ms
// queued, counted both by the device and by the real time since the stream started (a
// device that swallows everything at once, like a file, is fed in real time all the same).
// A run faster than real time finds the queue full and writes nothing: the sound of the
// moments it skips is dropped, never queued. Knob at off: the device is closed. A device
// that will not open or fails is closed and tried again 3 s later, and so is one that
// stops playing (its queue stands for a second after the real time has played it out, as
// Wine's wave output can after running dry); a simulator paused (the module clock
// standing) writes nothing, so the queue plays out into silence.
#pragma once

#include <cstdint>

#include "sound_device.h"
#include "tone_synth.h"

constexpr int32_t SOUND_RATE_HZ = 44100;
constexpr int32_t SOUND_BUFFER_FRAMES = SOUND_RATE_HZ / 20;        // 50 ms
constexpr int64_t SOUND_MAX_QUEUED_FRAMES = 5 * SOUND_BUFFER_FRAMES;  // 250 ms
constexpr int64_t SOUND_RETRY_MS = 3000;
constexpr int64_t SOUND_STALL_MS = 1000;

// What one update knows.
struct SoundMoment {
    int64_t wall_ms = 0;    // platform_wall_clock_ms()
    int32_t module_ms = 0;  // the module clock: standing while the simulator is paused
    double level = 0.0;     // 0 off, up to 1
    VarioTone tone;
};

class SoundPump {
public:
    explicit SoundPump(const SoundDevice& device) : device_(device) {}

    void update(const SoundMoment& moment);
    // Closes the device (the knob at off, the gauge killed); the next update may open it.
    void close();
    bool is_open() const { return open_; }

private:
    void fail(int64_t wall_ms);
    int64_t queued_frames(int64_t wall_ms, int64_t device_queued);
    bool stalled(int64_t wall_ms, bool holding);

    const SoundDevice& device_;
    ToneSynth synth_{SOUND_RATE_HZ};
    bool open_ = false;
    bool attempted_ = false;
    int64_t last_attempt_ms_ = 0;
    int64_t stream_start_ms_ = 0;  // when the frames written so far would have started playing
    int64_t written_frames_ = 0;
    bool stalled_ = false;          // the device holds a queue the real time has played out
    int64_t stalled_since_ms_ = 0;
    bool module_ms_known_ = false;
    int32_t last_module_ms_ = 0;
    int16_t buffer_[SOUND_BUFFER_FRAMES] = {};
};
