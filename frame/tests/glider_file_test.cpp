// The glider file's rules, its text and its reading, without a gauge.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "frame/glider_file.h"
#include "frame/shared_files.h"
#include "tests/support/test_support.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

std::vector<std::string_view> lines_of(const std::string& text) {
    std::vector<std::string_view> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(std::string_view(text).substr(start, end + 1 - start));
        start = end + 1;
    }
    return lines;
}

// Non-finite numbers cannot come from a file (a line "nan" reads as 0.0), but from a
// polar the host computed; the computer's own rules refuse them first.
TEST(GliderFile, NumbersThatAreNoNumbersAreRefusedByLine) {
    for (int line = 1; line <= 5; ++line)
        for (const double bad : {NaN, Inf, -Inf}) {
            GliderPolar polar;
            double* numbers[] = {&polar.a, &polar.b, &polar.c, &polar.mass_kg, &polar.wing_area_m2};
            *numbers[line - 1] = bad;
            EXPECT_EQ(polar_refusal(polar), "line " + std::to_string(line) + ": not a finite number")
                << line << " " << bad;
        }
    EXPECT_EQ(polar_refusal(GliderPolar{}), "") << "the built-in polar";
}

TEST(GliderFile, TextFitsTheReadersLinesAndReadsBackAsWritten) {
    struct Case {
        const char* name;
        GliderPolar polar;
        const char* text;
    } cases[] = {
        {"the built-in polar", GliderPolar{}, "-0.0030313\n0.0264985\n-0.0914313\n410\n10.5\n"},
        {"many decimals are rounded to ten characters",
         {-0.0033152738209361525, 0.02821099012318826, -0.1014331586811539, 468, 17.95},
         "-0.0033153\n0.02821099\n-0.1014332\n468\n17.95\n"},
        {"a mass with a fraction", {-0.003, 0.03, -0.1, 512.3456789, 12.1}, "-0.003\n0.03\n-0.1\n512.345679\n12.1\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = glider_file_text(c.polar);
        EXPECT_EQ(text, c.text);
        for (std::string_view line : lines_of(text)) EXPECT_LE(line.size(), SHARED_FILE_LINE_CHARS) << line;
        const GliderFileReading reading = parse_glider_file(lines_of(text));
        EXPECT_TRUE(reading.taken()) << reading.refusal;
        EXPECT_NEAR(reading.polar.a, c.polar.a, 5e-8);
        EXPECT_NEAR(reading.polar.c, c.polar.c, 5e-8);
        EXPECT_NEAR(reading.polar.mass_kg, c.polar.mass_kg, 5e-7);
    }
}

TEST(GliderFile, ReadingTakesFiveLinesOfElevenCharacters) {
    TemporaryWorkdir workdir;
    struct Case {
        const char* name;
        std::string bytes;
        const char* refusal;
    } cases[] = {
        {"five lines", "-0.0030313\n0.0264985\n-0.0914313\n410\n10.5\n", ""},
        {"Windows line ends", "-0.003031\r\n0.0264985\r\n-0.091431\r\n410\r\n10.5\r\n", ""},
        {"a sixth line is not read", "-0.0030313\n0.0264985\n-0.0914313\n410\n10.5\nanything\n", ""},
        {"no line end at the end", "-0.0030313\n0.0264985\n-0.0914313\n410\n10.5", ""},
        {"a line of twelve characters shifts the rest", "-0.00303130\n0.0264985\n-0.0914313\n410\n10.5\n",
         "line 4: the glider mass must be from 100 to 1000 kg, not -0.0914313"},
        {"four lines", "-0.0030313\n0.0264985\n-0.0914313\n410\n", "the file ends after 4 of its five lines"},
        {"empty", "", "the file is empty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(GLIDER_FILE_NAME, std::ios::binary | std::ios::trunc) << c.bytes;
        EXPECT_EQ(read_glider_file(GLIDER_FILE_NAME).refusal, c.refusal);
    }
    std::filesystem::remove(GLIDER_FILE_NAME);
    EXPECT_EQ(read_glider_file(GLIDER_FILE_NAME).refusal, "the file is empty") << "missing";
    EXPECT_TRUE(std::filesystem::is_regular_file(GLIDER_FILE_NAME)) << "created empty";
}

// The file's bytes as each platform's gauge reads them, and what a line should hold
// when it holds something else.
TEST(GliderFile, JudgedAsEachPlatformReadsIt) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* windows_refusal;
        const char* linux_refusal;
        const char* note;
    } cases[] = {
        {"LF", "-0.0033153\n0.02821099\n-0.1014332\n468\n17.95\n", "", "", ""},
        {"CR LF shifts the Linux reading", "-0.0033153\r\n0.02821099\r\n-0.1014332\r\n468\r\n17.95\r\n", "",
         "line 2 holds \"\", no number: it should hold b, the polar's term of the airspeed; as read, line 4: the "
         "glider mass must be from 100 to 1000 kg, not 0",
         ""},
        {"Ctrl-Z ends the Windows reading", "-0.0033153\n0.02821099\n\x1a-0.1014332\n468\n17.95\n",
         "the file ends after 2 of its five lines", "line 3 holds \"?-0.1014332\", no number: it should hold c, the "
         "polar's constant term; as read, line 4: the glider mass must be from 100 to 1000 kg, not 0",
         ""},
        {"a word where b is: read as 0, and said", "-0.0033153\nabc\n-0.1014332\n468\n17.95\n",
         "line 2 holds \"abc\", no number: it should hold b, the polar's term of the airspeed; as read, the speed of "
         "least sink must be from 40 to 150 km/h, not 0",
         "line 2 holds \"abc\", no number: it should hold b, the polar's term of the airspeed; as read, the speed of "
         "least sink must be from 40 to 150 km/h, not 0",
         "line 2 holds \"abc\", no number: it should hold b, the polar's term of the airspeed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const GliderFileReading windows = judge_glider_file_bytes(c.bytes, GaugePlatform::WINDOWS);
        EXPECT_EQ(windows.refusal, c.windows_refusal);
        EXPECT_EQ(judge_glider_file_bytes(c.bytes, GaugePlatform::LINUX).refusal, c.linux_refusal);
        EXPECT_EQ(windows.line_note, c.note);
    }
}

}  // namespace
