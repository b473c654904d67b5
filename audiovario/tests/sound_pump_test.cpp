// The pump over a device it is given, on clocks the test moves: how far ahead it fills,
// what a run faster than real time writes, failures, the knob at off, a pause.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "audiovario/sound_pump.h"

namespace {

// A device that plays what it is given at once, as ALSA's file output does, or one that
// reports a queue of its own; it can refuse to open or fail at a write.
struct FakeDevice {
    bool opens = true;
    bool write_fails = false;
    int64_t reported_queue = 0;
    int open_calls = 0;
    bool is_open = false;
    int64_t frames = 0;  // written while open, over every stream
};

FakeDevice* fake = nullptr;  // the test's

constexpr int32_t AHEAD_MS = 75;

const SoundDevice FAKE_DEVICE = {
    AHEAD_MS,
    [](int32_t, int32_t) {
        ++fake->open_calls;
        fake->is_open = fake->opens;
        return fake->opens;
    },
    []() -> int64_t { return fake->is_open ? fake->reported_queue : -1; },
    [](const int16_t*, int32_t count) {
        EXPECT_TRUE(fake->is_open);
        if (fake->write_fails) return false;
        fake->frames += count;
        return true;
    },
    [] { fake->is_open = false; },
};

constexpr VarioTone CLIMB = {true, 900.0, 420.0, 2.0 / 3.0};

struct Pumped {
    FakeDevice device;
    SoundPump pump{FAKE_DEVICE};
    int64_t wall_ms = 10'000;
    int32_t module_ms = 0;
    double level = 0.5;

    Pumped() { fake = &device; }
    // One update after wall_step of real time and module_step of the module clock.
    void update(int64_t wall_step, int32_t module_step) {
        wall_ms += wall_step;
        module_ms += module_step;
        pump.update({wall_ms, module_ms, level, CLIMB});
    }
};

constexpr int64_t frames_in_ms(int64_t ms) { return ms * SOUND_RATE_HZ / 1000; }

TEST(SoundPump, InRealTimeStaysAsFarAheadOfTheClockAsTheDeviceWantsAndAtMost250Ms) {
    Pumped pumped;
    pumped.update(0, 56);
    const int64_t start_ms = pumped.wall_ms;
    for (int frame = 0; frame < 180; ++frame) {  // 10 s at 18 frames a second, the steps uneven
        pumped.update(frame % 3 == 0 ? 55 : 56, 56);
        const int64_t played = frames_in_ms(pumped.wall_ms - start_ms);
        EXPECT_GE(pumped.device.frames - played, frames_in_ms(AHEAD_MS)) << "frame " << frame;
        EXPECT_LE(pumped.device.frames - played, frames_in_ms(250)) << "frame " << frame;
    }
}

TEST(SoundPump, FasterThanRealTimeDropsWhatCannotBePlayed) {
    Pumped pumped;
    pumped.update(0, 56);
    const int64_t start_ms = pumped.wall_ms;
    for (int frame = 0; frame < 1800; ++frame) pumped.update(frame % 10 == 0 ? 1 : 0, 56);  // 100 s in 0.18 s
    EXPECT_LE(pumped.device.frames, frames_in_ms(pumped.wall_ms - start_ms + 250));
}

TEST(SoundPump, FollowsTheDevicesOwnQueueWhenItIsLonger) {
    Pumped pumped;
    pumped.device.reported_queue = frames_in_ms(240);
    for (int frame = 0; frame < 15; ++frame) pumped.update(56, 56);
    EXPECT_EQ(pumped.device.frames, 0);
}

TEST(SoundPump, ADeviceThatStopsPlayingIsClosedAfterASecondAndOpenedAgainLater) {
    Pumped pumped;
    for (int frame = 0; frame < 10; ++frame) pumped.update(56, 56);
    pumped.device.reported_queue = frames_in_ms(150);  // from now on it never plays out
    int closed_after = 0;
    while (pumped.device.is_open && closed_after < 100) {
        pumped.update(56, 56);
        ++closed_after;
    }
    EXPECT_GE(closed_after * 56, 1000);
    EXPECT_LE(closed_after * 56, 1300);  // a second after the real time played it out
    pumped.device.reported_queue = 0;
    for (int frame = 0; frame < 60; ++frame) pumped.update(56, 56);
    EXPECT_EQ(pumped.device.open_calls, 2);
    EXPECT_TRUE(pumped.device.is_open);
}

TEST(SoundPump, ADeviceThatWillNotOpenIsTriedAgainEveryThreeSeconds) {
    Pumped pumped;
    pumped.device.opens = false;
    std::vector<int64_t> tried_at_ms;
    const int64_t start_ms = pumped.wall_ms;
    for (int frame = 0; frame < 180; ++frame) {
        const int before = pumped.device.open_calls;
        pumped.update(56, 56);
        if (pumped.device.open_calls != before) tried_at_ms.push_back(pumped.wall_ms - start_ms);
    }
    EXPECT_EQ(tried_at_ms, (std::vector<int64_t>{56, 3080, 6104, 9128}));
    EXPECT_EQ(pumped.device.frames, 0);
    pumped.device.opens = true;
    for (int frame = 0; frame < 60; ++frame) pumped.update(56, 56);
    EXPECT_TRUE(pumped.pump.is_open());
    EXPECT_GT(pumped.device.frames, 0);
}

TEST(SoundPump, ADeviceThatFailsIsClosedAndOpenedAgainLater) {
    Pumped pumped;
    pumped.update(56, 56);
    pumped.device.write_fails = true;
    pumped.update(56, 56);
    pumped.update(56, 56);
    EXPECT_FALSE(pumped.pump.is_open());
    EXPECT_FALSE(pumped.device.is_open);
    pumped.device.write_fails = false;
    for (int frame = 0; frame < 40; ++frame) pumped.update(56, 56);  // 2.2 s
    EXPECT_EQ(pumped.device.open_calls, 1);
    for (int frame = 0; frame < 20; ++frame) pumped.update(56, 56);
    EXPECT_EQ(pumped.device.open_calls, 2);
    EXPECT_TRUE(pumped.device.is_open);
}

TEST(SoundPump, TheKnobAtOffClosesTheDeviceAndWritesNothing) {
    Pumped pumped;
    pumped.level = 0.0;
    pumped.update(56, 56);
    EXPECT_EQ(pumped.device.open_calls, 0);
    pumped.level = 0.5;
    pumped.update(56, 56);
    EXPECT_TRUE(pumped.device.is_open);
    pumped.level = 0.0;
    const int64_t frames = pumped.device.frames;
    for (int frame = 0; frame < 20; ++frame) pumped.update(56, 56);
    EXPECT_FALSE(pumped.device.is_open);
    EXPECT_EQ(pumped.device.frames, frames);
}

TEST(SoundPump, APauseWritesNothingAndTheSoundGoesOnAfterIt) {
    Pumped pumped;
    for (int frame = 0; frame < 10; ++frame) pumped.update(56, 56);
    const int64_t frames = pumped.device.frames;
    for (int frame = 0; frame < 100; ++frame) pumped.update(56, 0);  // the module clock stands
    EXPECT_EQ(pumped.device.frames, frames);
    EXPECT_TRUE(pumped.device.is_open);
    pumped.update(56, 56);
    EXPECT_GE(pumped.device.frames - frames, frames_in_ms(AHEAD_MS));  // the queue ran dry: refilled
    EXPECT_LE(pumped.device.frames - frames, frames_in_ms(150));   // not the 5.6 s paused
}

TEST(SoundPump, KilledItClosesAndOpensAgainAtTheNextUpdate) {
    Pumped pumped;
    pumped.update(56, 56);
    pumped.pump.close();
    EXPECT_FALSE(pumped.device.is_open);
    pumped.update(56, 56);
    EXPECT_TRUE(pumped.device.is_open);
    EXPECT_EQ(pumped.device.open_calls, 2);
}

}  // namespace
