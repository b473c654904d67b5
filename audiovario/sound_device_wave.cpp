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

class WaveDevice final : public SoundDevice {
public:
    bool open(int32_t rate_hz, int32_t buffer_frames) override {
        if (buffer_frames > SOUND_BUFFER_FRAMES) return false;
        WAVEFORMATEX format{};
        format.wFormatTag = WAVE_FORMAT_PCM;
        format.nChannels = 1;
        format.nSamplesPerSec = DWORD(rate_hz);
        format.wBitsPerSample = 16;
        format.nBlockAlign = 2;
        format.nAvgBytesPerSec = DWORD(rate_hz) * 2;
        if (waveOutOpen(&out_, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR) {
            out_ = nullptr;
            return false;
        }
        std::memset(headers_, 0, sizeof headers_);
        return true;
    }

    int64_t queued_frames() override {
        if (out_ == nullptr) return -1;
        int64_t queued = 0;
        for (WAVEHDR& header : headers_) {
            if ((header.dwFlags & WHDR_PREPARED) == 0) continue;
            if ((header.dwFlags & WHDR_DONE) == 0) {
                queued += int64_t(header.dwBufferLength / 2);
                continue;
            }
            if (waveOutUnprepareHeader(out_, &header, sizeof header) != MMSYSERR_NOERROR) return -1;
        }
        return queued;
    }

    bool write(const int16_t* samples, int32_t frames) override {
        if (out_ == nullptr || frames > SOUND_BUFFER_FRAMES) return false;
        for (int i = 0; i < BUFFERS; ++i) {
            WAVEHDR& header = headers_[i];
            if ((header.dwFlags & WHDR_PREPARED) != 0) continue;
            std::memcpy(data_[i], samples, size_t(frames) * 2);
            header = WAVEHDR{};
            header.lpData = reinterpret_cast<LPSTR>(data_[i]);
            header.dwBufferLength = DWORD(frames) * 2;
            if (waveOutPrepareHeader(out_, &header, sizeof header) != MMSYSERR_NOERROR) return false;
            return waveOutWrite(out_, &header, sizeof header) == MMSYSERR_NOERROR;
        }
        return true;  // every buffer still playing: this one is dropped
    }

    void close() override {
        if (out_ == nullptr) return;
        waveOutReset(out_);  // every buffer comes back done
        for (WAVEHDR& header : headers_)
            if ((header.dwFlags & WHDR_PREPARED) != 0) waveOutUnprepareHeader(out_, &header, sizeof header);
        waveOutClose(out_);
        out_ = nullptr;
    }

private:
    HWAVEOUT out_ = nullptr;
    WAVEHDR headers_[BUFFERS] = {};
    int16_t data_[BUFFERS][SOUND_BUFFER_FRAMES] = {};
};

WaveDevice device;

}  // namespace

SoundDevice& platform_sound_device() { return device; }

int64_t platform_wall_clock_ms() {
    LARGE_INTEGER frequency{}, now{};
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&now);
    return int64_t(now.QuadPart / frequency.QuadPart * 1000 + now.QuadPart % frequency.QuadPart * 1000 / frequency.QuadPart);
}
