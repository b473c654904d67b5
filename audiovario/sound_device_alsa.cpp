// The sound device on Linux: ALSA's default output, non-blocking, its messages silenced
// while the device is in use (a machine without sound is no error to print), and the
// library's own printing put back when it is closed, so no handler of an unloaded module
// is left behind.
#include <alsa/asoundlib.h>

#include <ctime>

#include "sound_device.h"

namespace {

void say_nothing(const char*, int, const char*, int, const char*, ...) {}

snd_pcm_t* pcm = nullptr;

void close_device() {
    if (pcm == nullptr) return;
    snd_pcm_drop(pcm);
    snd_pcm_close(pcm);
    pcm = nullptr;
    snd_lib_error_set_handler(nullptr);
}

// The stream starts playing with the first buffer written, not once ALSA's buffer is full,
// which a pump that keeps it only partly filled would never reach.
bool start_at_first_buffer(int32_t buffer_frames) {
    snd_pcm_sw_params_t* params = nullptr;
    snd_pcm_sw_params_alloca(&params);
    return snd_pcm_sw_params_current(pcm, params) >= 0 &&
           snd_pcm_sw_params_set_start_threshold(pcm, params, snd_pcm_uframes_t(buffer_frames)) >= 0 &&
           snd_pcm_sw_params(pcm, params) >= 0;
}

bool open_device(int32_t rate_hz, int32_t buffer_frames) {
    snd_lib_error_set_handler(say_nothing);
    if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) {
        pcm = nullptr;
        snd_lib_error_set_handler(nullptr);
        return false;
    }
    // Room for the 250 ms the pump queues at most and a buffer more; resampled if need be.
    const auto latency_us = unsigned(int64_t{buffer_frames} * 6 * 1000000 / rate_hz);
    if (snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED, 1, unsigned(rate_hz), 1,
                           latency_us) < 0 ||
        !start_at_first_buffer(buffer_frames)) {
        close_device();
        return false;
    }
    return true;
}

int64_t queued_frames() {
    if (pcm == nullptr) return -1;
    // A stream that ran dry (the update came late) is prepared again, to start with the
    // next buffer; some outputs tell it only by their state, their delay standing still.
    snd_pcm_avail_update(pcm);
    if (snd_pcm_state(pcm) == SND_PCM_STATE_XRUN) return snd_pcm_prepare(pcm) < 0 ? -1 : 0;
    snd_pcm_sframes_t delay = 0;
    const int error = snd_pcm_delay(pcm, &delay);
    if (error == -EPIPE) return 0;  // ran dry: the next write starts it again
    if (error < 0) return snd_pcm_recover(pcm, error, 1) < 0 ? -1 : 0;
    return delay > 0 ? int64_t(delay) : 0;
}

bool write_buffer(const int16_t* samples, int32_t frames) {
    if (pcm == nullptr) return false;
    snd_pcm_sframes_t written = snd_pcm_writei(pcm, samples, snd_pcm_uframes_t(frames));
    if (written == -EPIPE || written == -ESTRPIPE || written == -EINTR) {
        if (snd_pcm_recover(pcm, int(written), 1) < 0) return false;
        written = snd_pcm_writei(pcm, samples, snd_pcm_uframes_t(frames));
    }
    return written >= 0 || written == -EAGAIN;  // no room: the buffer is dropped
}

}  // namespace

// ALSA takes what it is given into the device's own buffer: the next update's 56 ms and some to spare.
const SoundDevice platform_sound_device = {75, open_device, queued_frames, write_buffer, close_device};

int64_t platform_wall_clock_ms() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t(now.tv_sec) * 1000 + int64_t(now.tv_nsec) / 1000000;
}
