// The synthesiser's sound, rendered and measured: pitch, beeps, and no click anywhere —
// across buffers, through glides, beep edges and volume changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "audiovario/tone_synth.h"
#include "audiovario/vario_tone.h"

namespace {

constexpr int32_t RATE_HZ = 44100;

std::vector<int16_t> render(ToneSynth& synth, double seconds, int32_t buffer_frames = 2205) {
    std::vector<int16_t> samples(std::size_t(seconds * RATE_HZ));
    for (std::size_t at = 0; at < samples.size(); at += std::size_t(buffer_frames))
        synth.render(samples.data() + at, int32_t(std::min<std::size_t>(std::size_t(buffer_frames), samples.size() - at)));
    return samples;
}

// The pitch over [from, to) seconds, from the rising zero crossings and the time between
// the first and the last.
double pitch_hz(const std::vector<int16_t>& samples, double from_s, double to_s) {
    std::vector<double> crossings;
    for (std::size_t i = std::size_t(from_s * RATE_HZ) + 1; i < std::size_t(to_s * RATE_HZ); ++i)
        if (samples[i - 1] < 0 && samples[i] >= 0)
            crossings.push_back(double(i - 1) + double(-samples[i - 1]) / double(samples[i] - samples[i - 1]));
    if (crossings.size() < 2) return 0.0;
    return double(crossings.size() - 1) * RATE_HZ / (crossings.back() - crossings.front());
}

// The largest step between two samples, as a share of the steepest step of a full-scale
// sine at the highest pitch the tones reach.
double largest_step_share(const std::vector<int16_t>& samples, double amplitude) {
    int largest = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) largest = std::max(largest, std::abs(samples[i] - samples[i - 1]));
    return largest / (amplitude * 32767.0 * 2.0 * std::numbers::pi * VARIO_TONE_CLIMB_HZ / RATE_HZ);
}

// Where the beeps start and end, in ms: the loudness over each millisecond crossing half
// the loudest.
struct Edges {
    std::vector<double> rises, falls;
};
Edges beep_edges(const std::vector<int16_t>& samples) {
    std::vector<int> loudness;
    for (std::size_t at = 0; at + RATE_HZ / 1000 <= samples.size(); at += RATE_HZ / 1000) {
        int most = 0;
        for (std::size_t i = at; i < at + RATE_HZ / 1000; ++i) most = std::max(most, std::abs(int(samples[i])));
        loudness.push_back(most);
    }
    const int half = *std::max_element(loudness.begin(), loudness.end()) / 2;
    Edges edges;
    for (std::size_t ms = 1; ms < loudness.size(); ++ms) {
        if (loudness[ms - 1] < half && loudness[ms] >= half) edges.rises.push_back(double(ms));
        if (loudness[ms - 1] >= half && loudness[ms] < half) edges.falls.push_back(double(ms));
    }
    return edges;
}

TEST(ToneSynth, SoundsTheTonesPitch) {
    for (double climb_ms : {-5.0, -2.0, 2.0, 5.0}) {
        ToneSynth synth(RATE_HZ);
        const VarioTone tone = vario_tone(climb_ms);
        synth.set_tone({true, tone.frequency_hz, 0.0, 1.0});  // steady, to measure the pitch throughout
        synth.set_volume(1.0);
        const std::vector<int16_t> samples = render(synth, 1.0);
        EXPECT_NEAR(pitch_hz(samples, 0.1, 1.0), tone.frequency_hz, 0.002 * tone.frequency_hz) << climb_ms << " m/s";
    }
}

TEST(ToneSynth, BeepsAtTheTonesPeriodTwoThirdsOn) {
    ToneSynth synth(RATE_HZ);
    synth.set_tone(vario_tone(2.0));  // every 420 ms
    synth.set_volume(1.0);
    const Edges edges = beep_edges(render(synth, 2.0));
    ASSERT_GE(edges.rises.size(), 4u);
    for (std::size_t i = 1; i < edges.rises.size(); ++i) {
        EXPECT_NEAR(edges.rises[i] - edges.rises[i - 1], 420.0, 2.0);
        EXPECT_NEAR((edges.falls[i - 1] - edges.rises[i - 1]) / 420.0, 2.0 / 3.0, 0.01);
    }
}

TEST(ToneSynth, BuffersJoinWithoutASeam) {
    ToneSynth whole(RATE_HZ), in_buffers(RATE_HZ);
    for (ToneSynth* synth : {&whole, &in_buffers}) {
        synth->set_tone(vario_tone(1.3));
        synth->set_volume(0.5);
    }
    EXPECT_EQ(render(whole, 1.0, RATE_HZ), render(in_buffers, 1.0, 2205));
}

TEST(ToneSynth, NothingClicks) {
    // From silence through sink, climb, a stronger climb, the dead band, and louder and
    // softer, one change every 130 ms, each in the middle of a buffer.
    ToneSynth synth(RATE_HZ);
    synth.set_volume(0.9);
    std::vector<int16_t> samples;
    for (double climb_ms : {0.0, -4.0, -0.5, 1.0, 4.5, 0.0, 3.0, -2.0, 2.0}) {
        synth.set_tone(vario_tone(climb_ms));
        const std::vector<int16_t> part = render(synth, 0.13, 1000);
        samples.insert(samples.end(), part.begin(), part.end());
        synth.set_volume(climb_ms > 1.0 ? 0.3 : 0.9);
    }
    EXPECT_LE(largest_step_share(samples, 0.9), 1.05);
}

TEST(ToneSynth, ThePitchGlidesToANewTone) {
    ToneSynth synth(RATE_HZ);
    synth.set_volume(1.0);
    synth.set_tone({true, 500.0, 0.0, 1.0});
    render(synth, 0.2);
    synth.set_tone({true, 1500.0, 0.0, 1.0});
    const std::vector<int16_t> samples = render(synth, 0.3);
    const double first_hz = pitch_hz(samples, 0.0, 0.01), settled_hz = pitch_hz(samples, 0.1, 0.3);
    EXPECT_GT(first_hz, 550.0);
    EXPECT_LT(first_hz, 1300.0);  // on its way, not there at once
    EXPECT_NEAR(settled_hz, 1500.0, 3.0);
}

TEST(ToneSynth, OutOfSilenceATonesStartsAtItsOwnPitch) {
    ToneSynth synth(RATE_HZ);
    synth.set_volume(1.0);
    synth.set_tone({true, 900.0, 0.0, 1.0});
    render(synth, 0.2);
    synth.set_tone({});  // the dead band
    render(synth, 0.2);
    synth.set_tone({true, 400.0, 0.0, 1.0});
    const std::vector<int16_t> samples = render(synth, 0.1);
    EXPECT_NEAR(pitch_hz(samples, 0.0, 0.02), 400.0, 4.0);
}

}  // namespace
