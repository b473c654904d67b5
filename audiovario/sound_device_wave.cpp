// The sound device on Windows: the wave API of winmm.dll, which every Windows has. Six
// buffers go round: each is written, played, found done at a later update and refilled.
// No callback, no thread: the gauge's update looks at the buffers' flags.
#include <windows.h>
#include <mmsystem.h>

#include <cstring>

#include "sound_device.h"
#include "sound_pump.h"

namespace {

constexpr int BUFFERS = 6;

HWAVEOUT out = nullptr;
WAVEHDR headers[BUFFERS] = {};
int16_t data[BUFFERS][SOUND_BUFFER_FRAMES] = {};

bool open_device(int32_t rate_hz, int32_t buffer_frames) {
    if (buffer_frames > SOUND_BUFFER_FRAMES) return false;
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 1;
    format.nSamplesPerSec = DWORD(rate_hz);
    format.wBitsPerSample = 16;
    format.nBlockAlign = 2;
    format.nAvgBytesPerSec = DWORD(rate_hz) * 2;
    if (waveOutOpen(&out, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR) {
        out = nullptr;
        return false;
    }
    std::memset(headers, 0, sizeof headers);
    return true;
}

// The buffers still playing; those played are given back (unprepared) on the way. The
// system's thread marks a buffer done and out of its queue one after the other: a buffer
// caught between the two is given back at a later update.
int64_t queued_frames() {
    if (out == nullptr) return -1;
    int64_t queued = 0;
    for (WAVEHDR& header : headers) {
        if ((header.dwFlags & WHDR_PREPARED) == 0) continue;
        const bool played = (header.dwFlags & WHDR_DONE) != 0 && (header.dwFlags & WHDR_INQUEUE) == 0;
        if (!played || waveOutUnprepareHeader(out, &header, sizeof header) != MMSYSERR_NOERROR)
            queued += int64_t(header.dwBufferLength / 2);
    }
    return queued;
}

bool write_buffer(const int16_t* samples, int32_t frames) {
    if (out == nullptr || frames > SOUND_BUFFER_FRAMES) return false;
    for (int i = 0; i < BUFFERS; ++i) {
        WAVEHDR& header = headers[i];
        if ((header.dwFlags & WHDR_PREPARED) != 0) continue;
        std::memcpy(data[i], samples, size_t(frames) * 2);
        header = WAVEHDR{};
        header.lpData = reinterpret_cast<LPSTR>(data[i]);
        header.dwBufferLength = DWORD(frames) * 2;
        if (waveOutPrepareHeader(out, &header, sizeof header) != MMSYSERR_NOERROR) return false;
        return waveOutWrite(out, &header, sizeof header) == MMSYSERR_NOERROR;
    }
    return true;  // every buffer still playing: this one is dropped
}

void close_device() {
    if (out == nullptr) return;
    waveOutReset(out);  // every buffer comes back done
    for (WAVEHDR& header : headers)
        if ((header.dwFlags & WHDR_PREPARED) != 0) waveOutUnprepareHeader(out, &header, sizeof header);
    waveOutClose(out);
    out = nullptr;
}

}  // namespace

// The wave API's own mixing holds buffers of its own; under Wine, its ALSA driver fills in
// silence when its half of the device's buffer runs low, which 100 ms ahead still lets happen.
const SoundDevice platform_sound_device = {125, open_device, queued_frames, write_buffer, close_device};

int64_t platform_wall_clock_ms() {
    LARGE_INTEGER frequency{}, now{};
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&now);
    return int64_t(now.QuadPart / frequency.QuadPart * 1000 + now.QuadPart % frequency.QuadPart * 1000 / frequency.QuadPart);
}
