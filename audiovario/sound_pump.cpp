// The pump: opening and retrying, the queue counted two ways, the refill.
#include "sound_pump.h"

#include <algorithm>

// Closed on purpose: the next update may open it again at once.
void SoundPump::close() {
    if (open_) device_.close();
    open_ = false;
    attempted_ = false;
}

// A failed device is closed; the next attempt waits its 3 s from now.
void SoundPump::fail(int64_t wall_ms) {
    close();
    attempted_ = true;
    last_attempt_ms_ = wall_ms;
}

// The larger of the device's count and the real time's: frames written minus those the
// time since the stream started would have played. A stream that ran dry starts again now.
int64_t SoundPump::queued_frames(int64_t wall_ms, int64_t device_queued) {
    const int64_t played = (wall_ms - stream_start_ms_) * SOUND_RATE_HZ / 1000;
    if (played >= written_frames_) {
        stream_start_ms_ = wall_ms - written_frames_ * 1000 / SOUND_RATE_HZ;
        return device_queued;
    }
    return std::max(written_frames_ - played, device_queued);
}

// Whether the device has held a queue for SOUND_STALL_MS while the real time had played
// out everything written: it has stopped playing.
bool SoundPump::stalled(int64_t wall_ms, bool holding) {
    if (!holding) {
        stalled_ = false;
        return false;
    }
    if (!stalled_) {
        stalled_ = true;
        stalled_since_ms_ = wall_ms;
    }
    return wall_ms - stalled_since_ms_ >= SOUND_STALL_MS;
}

void SoundPump::update(const SoundMoment& moment) {
    const bool paused = module_ms_known_ && moment.module_ms == last_module_ms_;
    module_ms_known_ = true;
    last_module_ms_ = moment.module_ms;
    if (moment.level <= 0.0) {
        close();
        return;
    }
    if (!open_) {
        if (attempted_ && moment.wall_ms - last_attempt_ms_ < SOUND_RETRY_MS) return;
        attempted_ = true;
        last_attempt_ms_ = moment.wall_ms;
        if (!device_.open(SOUND_RATE_HZ, SOUND_BUFFER_FRAMES)) return;
        open_ = true;
        stream_start_ms_ = moment.wall_ms;
        written_frames_ = 0;
        stalled_ = false;
        synth_ = ToneSynth(SOUND_RATE_HZ);  // a new stream starts silent and glides in
    }
    if (paused) return;
    synth_.set_tone(moment.tone);
    synth_.set_volume(moment.level);
    const int64_t device_queued = device_.queued_frames();
    if (device_queued < 0) return fail(moment.wall_ms);
    const bool played_out = (moment.wall_ms - stream_start_ms_) * SOUND_RATE_HZ / 1000 >= written_frames_;
    if (stalled(moment.wall_ms, played_out && device_queued > 0)) return fail(moment.wall_ms);
    int64_t queued = queued_frames(moment.wall_ms, device_queued);
    const int64_t ahead_frames = int64_t(device_.ahead_ms) * SOUND_RATE_HZ / 1000;
    while (queued < ahead_frames && queued + SOUND_BUFFER_FRAMES <= SOUND_MAX_QUEUED_FRAMES) {
        synth_.render(buffer_, SOUND_BUFFER_FRAMES);
        if (!device_.write(buffer_, SOUND_BUFFER_FRAMES)) return fail(moment.wall_ms);
        written_frames_ += SOUND_BUFFER_FRAMES;
        queued += SOUND_BUFFER_FRAMES;
    }
}
