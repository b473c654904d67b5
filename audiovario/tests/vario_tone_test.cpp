// The climb-to-tone mapping against the table the live page's synthesiser passes too.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "audiovario/vario_tone.h"

namespace {

struct ToneCase {
    int line;
    std::string climb, sound;
    double frequency_hz, period_ms, duty;
};

std::vector<ToneCase> read_cases() {
    std::ifstream file(VARIO_TONE_CASES);
    std::vector<ToneCase> cases;
    std::string text;
    bool header = true;
    for (int line = 1; std::getline(file, text); ++line) {
        if (text.empty() || text[0] == '#') continue;
        if (std::exchange(header, false)) continue;
        std::istringstream fields(text);
        ToneCase row{line, {}, {}, 0, 0, 0};
        std::string frequency, period, duty;
        std::getline(fields, row.climb, ',');
        std::getline(fields, row.sound, ',');
        std::getline(fields, frequency, ',');
        std::getline(fields, period, ',');
        std::getline(fields, duty, ',');
        row.frequency_hz = std::stod(frequency);
        row.period_ms = std::stod(period);
        row.duty = std::stod(duty);
        cases.push_back(row);
    }
    return cases;
}

std::string sound_of(const VarioTone& tone) {
    if (!tone.audible) return "silent";
    return tone.period_ms > 0.0 ? "beeps" : "steady";
}

TEST(VarioTone, PassesTheTableTheLivePagePasses) {
    const std::vector<ToneCase> cases = read_cases();
    ASSERT_GE(cases.size(), 10u) << VARIO_TONE_CASES;
    for (const ToneCase& row : cases) {
        SCOPED_TRACE("vario_tone_cases.csv:" + std::to_string(row.line) + ": " + row.climb + " m/s");
        const VarioTone tone = vario_tone(std::strtod(row.climb.c_str(), nullptr));
        EXPECT_EQ(sound_of(tone), row.sound);
        if (!tone.audible) continue;
        EXPECT_NEAR(tone.frequency_hz, row.frequency_hz, 1e-6 * row.frequency_hz);
        EXPECT_NEAR(tone.period_ms, row.period_ms, 1e-6 * std::max(1.0, row.period_ms));
        EXPECT_NEAR(tone.duty, row.duty, 1e-6);
    }
}

TEST(VarioTone, InfinitiesAreNoClimb) {
    EXPECT_FALSE(vario_tone(INFINITY).audible);
    EXPECT_FALSE(vario_tone(-INFINITY).audible);
}

}  // namespace
