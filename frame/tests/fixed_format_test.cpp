// Fixed notation without printf: every format the gauges use, and some more, gives what
// snprintf gives over values that round, halve, overflow the width or are no number.
#include "frame/fixed_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

const char* const FORMATS[] = {
    "%4.1f", "%5.1f", "%05.1f", "%5.0f", "%3.1f", "%03.1f", "%2.0f", "%6.2f",  // the gauges'
    "%f", "%.0f", "%.2f", "%010.3f", "%1.0f", "%0.1f", "%40.40f",
};

const std::vector<double> VALUES = {
    0.0, -0.0, 1.0, -1.0, 4.0, 9.9, 12.3, -12.3,
    0.05, -0.05, 0.04, -0.04, 0.95, -0.95, 9.95, 99.95, 99.949999, 999.95, -999.95,  // rounding up, to -0
    0.5, 1.5, 2.5, -2.5, 0.25, 0.35, 0.45, 1.25, -1.25, 0.125, 0.375, 1013.25, 29.92,  // halves, exact or not
    1e6, -1e6, 123456.789, 123456789.987654321, 1e17, 1e300, -1e300, std::numeric_limits<double>::max(),
    std::numeric_limits<double>::lowest(), std::numeric_limits<double>::min(),
    std::numeric_limits<double>::denorm_min(), 1.0 / 3.0, -2.0 / 3.0,
    NaN, std::copysign(NaN, -1.0), Inf, -Inf,
};

TEST(FixedFormat, EachTextIsWhatSnprintfGives) {
    for (const char* format : FORMATS) {
        const FixedFormat fixed = parse_fixed_format(format);
        for (double value : VALUES) {
            std::vector<char> expected(512), got(512, '#');
            const int expected_length = std::snprintf(expected.data(), expected.size(), format, value);
            const std::size_t length = format_fixed(got.data(), got.size(), value, fixed);
            EXPECT_STREQ(got.data(), expected.data()) << format << " of " << value;
            EXPECT_EQ(length, std::size_t(expected_length)) << format << " of " << value;
        }
    }
}

TEST(FixedFormat, AShortBufferIsCutAsSnprintfCutsIt) {
    const FixedFormat fixed = parse_fixed_format("%05.1f");
    for (double value : {-1.5, 1013.25, NaN}) {
        for (std::size_t size : {1u, 2u, 3u, 5u, 6u, 7u}) {
            char expected[8], got[8];
            std::fill(std::begin(got), std::end(got), '#');
            std::snprintf(expected, size, "%05.1f", value);
            const std::size_t length = format_fixed(got, size, value, fixed);
            EXPECT_STREQ(got, expected) << value << " in " << size << " bytes";
            EXPECT_EQ(got[size], '#') << value << ": nothing past " << size << " bytes";
            EXPECT_EQ(length, std::size_t(std::snprintf(nullptr, 0, "%05.1f", value)));
        }
        char untouched = '#';
        EXPECT_EQ(format_fixed(&untouched, 0, value, fixed), std::size_t(std::snprintf(nullptr, 0, "%05.1f", value)));
        EXPECT_EQ(untouched, '#') << "a buffer of 0 bytes is not written";
    }
}

// The trace writes its numbers a frame with write_fixed (latitude and longitude to seven
// places), and its bytes must be printf's:
// ties of every kind, the last bit either side of them, and any bit pattern at all.
TEST(FixedFormat, WriteFixedIsPrintfOverTiesNearTiesAndAnyBits) {
    std::mt19937_64 random(12);
    std::uniform_real_distribution<double> everyday(-5000.0, 5000.0);
    int mismatches = 0;
    for (int i = 0; i < 200000 && mismatches < 5; ++i) {
        double value = 0.0;
        switch (i % 4) {
            case 0: value = everyday(random); break;
            case 1: value = std::ldexp(double(int64_t(random() % 2000001) - 1000000), -int(random() % 16)); break;
            case 2: value = std::nextafter(double(int64_t(random() % 200000)) / 16.0, (i & 8) ? 1e9 : -1e9); break;
            default: {
                const uint64_t bits = random();
                std::memcpy(&value, &bits, sizeof value);
            }
        }
        for (int precision : {0, 1, 2, 3, 4, 5, 6, 7, 8}) {
            char got[FIXED_TEXT_MAX_CHARS + 1], expected[FIXED_TEXT_MAX_CHARS + 1];
            const std::string text(got, write_fixed(got, value, precision));
            std::snprintf(expected, sizeof expected, "%.*f", precision, value);
            mismatches += text != expected;
            EXPECT_EQ(text, expected) << std::hexfloat << value << " to " << precision << " places";
        }
    }
}

TEST(FixedFormat, ReadsOnlyAFixedConversion) {
    struct Case {
        const char* format;
        int width, precision;
        bool zero_pad;
    } cases[] = {
        {"%5.1f", 5, 1, false}, {"%05.1f", 5, 1, true}, {"%f", 0, 6, false},
        {"%.f", 0, 0, false},   {"%2.0f", 2, 0, false}, {"%040.40f", 40, 40, true},
    };
    for (const auto& c : cases) {
        const FixedFormat format = parse_fixed_format(c.format);
        EXPECT_EQ(format.width, c.width) << c.format;
        EXPECT_EQ(format.precision, c.precision) << c.format;
        EXPECT_EQ(format.zero_pad, c.zero_pad) << c.format;
    }
    for (const char* bad : {"", "%", "5.1f", "%5.1", "%5.1fx", "x%5.1f", "%-5.1f", "%+5.1f", "%5.1e", "%d", "%41f",
                            "%.41f"})
        EXPECT_THROW(parse_fixed_format(bad), std::invalid_argument) << '"' << bad << '"';
}

}  // namespace
