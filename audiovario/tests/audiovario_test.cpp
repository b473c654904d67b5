// The audio variometer on the host's panel: its knob, and its sound through ALSA, into a
// file as ALSA's file output writes it, or into no device at all.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "audiovario/audiovario_geometry.h"
#include "tests/support/test_support.h"

namespace {

constexpr PIXPOINT KNOB_DOWN = {TOON_KNOB_CENTRE.x - 10, TOON_KNOB_CENTRE.y};
constexpr PIXPOINT KNOB_UP = {TOON_KNOB_CENTRE.x + 10, TOON_KNOB_CENTRE.y};
constexpr double FRAME_MS = 1000.0 / 18.0;

// ALSA's configuration for this process: the system's, then one that names the default output.
void use_alsa_default(const std::string& definition) {
    const std::filesystem::path config = std::filesystem::current_path() / "asoundrc";
    std::ofstream(config) << "pcm.!default " << definition << "\n";
    setenv("ALSA_CONFIG_PATH", ("/usr/share/alsa/alsa.conf:" + config.string()).c_str(), 1);
}

struct AudioVario : ::testing::Test {
    TestPanel test;
    GaugeInstance* gauge = nullptr;

    void SetUp() override { gauge = &test.panel.load_gauge(module_path("QT.TON-01")); }
    void TearDown() override { unsetenv("ALSA_CONFIG_PATH"); }
    void click(PIXPOINT at, int times) {
        for (int i = 0; i < times; ++i) {
            ASSERT_TRUE(test.panel.mouse().press(*gauge, at));
            test.panel.mouse().release();
        }
        test.run_frame();
    }
    double knob_angle() { return gauge->chain().elements().at(1).value; }
    // Frames at the panel's rate in real time, as a simulator runs them.
    void fly_in_real_time(int frames) {
        const auto start = std::chrono::steady_clock::now();
        for (int frame = 1; frame <= frames; ++frame) {
            test.run_frame();
            std::this_thread::sleep_until(start + std::chrono::microseconds(int64_t(frame * FRAME_MS * 1000.0)));
        }
    }
};

TEST_F(AudioVario, TheKnobStartsAtOffAndStopsAtItsEnds) {
    test.run_frame();
    EXPECT_DOUBLE_EQ(knob_angle(), TOON_OFF_ANGLE_DEG);
    click(KNOB_UP, TOON_VOLUME_STEPS + 2);
    EXPECT_DOUBLE_EQ(knob_angle(), TOON_OFF_ANGLE_DEG + TOON_VOLUME_STEPS * TOON_STEP_ANGLE_DEG);
    click(KNOB_DOWN, 1);
    EXPECT_DOUBLE_EQ(knob_angle(), TOON_OFF_ANGLE_DEG + (TOON_VOLUME_STEPS - 1) * TOON_STEP_ANGLE_DEG);
    click(KNOB_DOWN, TOON_VOLUME_STEPS + 2);
    EXPECT_DOUBLE_EQ(knob_angle(), TOON_OFF_ANGLE_DEG);
}

TEST_F(AudioVario, SoundsWhatIsPlayedInRealTimeAndNothingOnceOff) {
    const std::filesystem::path sound = std::filesystem::current_path() / "sound.raw";
    use_alsa_default("{ type file slave.pcm \"null\" file \"" + sound.string() + "\" format \"raw\" }");
    test.aircraft.set(0x41, -5.0 * 256.0);  // sinking 5 m/s: a steady tone once the average has moved
    click(KNOB_UP, 2);
    const auto start = std::chrono::steady_clock::now();
    fly_in_real_time(36);
    click(KNOB_DOWN, 2);
    const double sounding_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    ASSERT_TRUE(std::filesystem::exists(sound));
    const auto bytes = std::filesystem::file_size(sound);
    const double played_ms = double(bytes / 2) * 1000.0 / 44100.0;
    EXPECT_GE(played_ms, sounding_ms - 100.0);
    EXPECT_LE(played_ms, sounding_ms + 250.0);
    std::ifstream file(sound, std::ios::binary);
    std::string samples((std::istreambuf_iterator<char>(file)), {});
    EXPECT_NE(samples.find_first_not_of('\0'), std::string::npos) << "only silence";
    fly_in_real_time(18);
    EXPECT_EQ(std::filesystem::file_size(sound), bytes) << "sound while the knob is off";
}

TEST_F(AudioVario, AFrameThatComesLateIsAnUnderrunAndTheSoundGoesOn) {
    const std::filesystem::path sound = std::filesystem::current_path() / "sound.raw";
    const std::filesystem::path underruns = std::filesystem::current_path() / "underruns.txt";
    const std::filesystem::path config = std::filesystem::current_path() / "asoundrc";
    std::ofstream(config) << "pcm_type.paced { lib \"" << PACED_PCM << "\" }\n";
    std::ofstream(config, std::ios::app) << "pcm.!default { type file slave.pcm { type paced log \"" << underruns.string()
                                         << "\" } file \"" << sound.string() << "\" format \"raw\" }\n";
    setenv("ALSA_CONFIG_PATH", ("/usr/share/alsa/alsa.conf:" + config.string()).c_str(), 1);
    test.aircraft.set(0x41, -5.0 * 256.0);
    click(KNOB_UP, 2);
    fly_in_real_time(9);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));  // the machine holds a frame up
    fly_in_real_time(18);
    click(KNOB_DOWN, 2);
    std::ifstream log(underruns);
    double frames = 0.0, dry_ms = 0.0;
    ASSERT_TRUE(log >> frames >> dry_ms) << "no underrun logged";
    EXPECT_GT(dry_ms, 200.0);
    EXPECT_LT(dry_ms, 400.0);
    // Neither closed nor opened again (which would have begun the file anew): the whole
    // 1.9 s but the time it stood dry.
    const double played_ms = double(std::filesystem::file_size(sound) / 2) * 1000.0 / 44100.0;
    EXPECT_GT(played_ms + dry_ms, 1800.0);
}

TEST_F(AudioVario, WithoutASoundDeviceItIsSilentAndSaysNothing) {
    use_alsa_default("{ type hw card 99 }");
    ::testing::internal::CaptureStderr();
    click(KNOB_UP, 3);
    fly_in_real_time(9);
    test.panel.reinstall(*gauge);
    fly_in_real_time(9);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_DOUBLE_EQ(knob_angle(), TOON_OFF_ANGLE_DEG + 3 * TOON_STEP_ANGLE_DEG);
}

}  // namespace
