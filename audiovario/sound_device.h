// The platform's sound output as the audio variometer uses it: one mono 16-bit stream,
// opened, written buffer by buffer from the gauge's update and closed. Windows plays it
// through the wave API (sound_device_wave.cpp), Linux through ALSA (sound_device_alsa.cpp).
// No call blocks, none shows a message, none ends the program: a failure is a false or a
// negative count, and the caller closes the device and tries again later.
#pragma once

#include <cstdint>

// Four functions and a figure, a table of them for each platform: no class hierarchy,
// whose type information would swell the Windows module.
struct SoundDevice {
    // How far ahead of the real time the device wants to be fed: at least the 56 ms to the
    // next frame's update, and what the system's own mixing keeps buffered.
    int32_t ahead_ms;
    // Opens the system's default output for rate_hz, in buffers of buffer_frames.
    bool (*open)(int32_t rate_hz, int32_t buffer_frames);
    // The frames written and not yet played as the device counts them (0 when it cannot
    // tell); negative when the device has failed.
    int64_t (*queued_frames)();
    // Queues one buffer of at most buffer_frames; false when the device has failed.
    bool (*write)(const int16_t* samples, int32_t frames);
    // Stops at once, dropping what is queued, and closes; nothing when not open.
    void (*close)();
};

// The platform's device.
extern const SoundDevice platform_sound_device;

// A clock of the real time, in milliseconds from an arbitrary start, never going back.
int64_t platform_wall_clock_ms();
