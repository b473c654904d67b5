// The glider file through the module on the host's panel: which files the computer takes
// at switch-on, and that the polar in force moves the speed command and the required
// altitude as the speed-to-fly and final-glide formulas say for that polar.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "frame/glider_file.h"
#include "frame/shared_files.h"
#include "tests/support/special_files.h"
#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;

constexpr PIXPOINT POWER_KNOB = {105, 40}, GO = {211, 39}, RIGHT = {282, 197}, UP = {103, 277};
constexpr int ALT_READOUT = 10, SPEED_COMMAND = 19;

constexpr double AIRSPEED_KMH = 100.0, GOAL_DISTANCE_KM = 20.0, GOAL_HEIGHT_M = 100.0;

// The numbers a file holds, as the C library reads them, not as the module does.
GliderPolar polar_in(const std::string& text) {
    std::istringstream lines(text);
    double numbers[5] = {};
    std::string line;
    for (double& number : numbers)
        if (std::getline(lines, line)) number = std::strtod(line.c_str(), nullptr);
    return {numbers[0], numbers[1], numbers[2], numbers[3], numbers[4]};
}

// What the computer shows on the MacCready page in required-altitude mode, flying
// straight at AIRSPEED_KMH with no climb, MacCready 0, no wind, goal GOAL_DISTANCE_KM
// away at elevation 0: the worked formulas of speed to fly and final glide.
struct Shown {
    std::string required_altitude;
    int speed_command;
};

Shown expected_for(const GliderPolar& p) {
    const double q = std::sqrt(p.mass_kg / p.wing_area_m2 * 9.81);
    const auto sink = [&](double v) { return p.a * v * v / q + p.b * v + p.c * q; };
    const double x = 0.0 - sink(AIRSPEED_KMH);  // te_vario - polar_sink
    const double k = std::trunc((p.c * q + x - 0.0) / (p.a / q));
    const double speed_to_fly = k >= 0 ? std::sqrt(k) : -std::sqrt(-k);
    const double glide_kmh = std::max(-p.b * q / (2 * p.a), speed_to_fly);  // never below least sink
    const double required = GOAL_DISTANCE_KM / glide_kmh * 3600 * std::fabs(sink(glide_kmh)) + GOAL_HEIGHT_M;
    char text[32];
    std::snprintf(text, sizeof text, "%5.0f", double(float(required)));
    const double d = speed_to_fly - AIRSPEED_KMH;
    const int picture = d <= -20 ? 1 : d < -15 ? 2 : d < -10 ? 3 : d < -5 ? 4 : d < 5 ? 5 : d < 10 ? 6 : d < 15 ? 7 : d < 20 ? 8 : 9;
    return {text, picture};
}

// A polar of least sink sink_ms at speed_kmh for the mass and wing area.
GliderPolar designed(double speed_kmh, double sink_ms, double mass_kg = 400, double area_m2 = 12,
                     double a = -0.0035) {
    const double q = std::sqrt(mass_kg / area_m2 * 9.81);
    return {a, -2 * a * speed_kmh / q, (sink_ms + a * speed_kmh * speed_kmh / q) / q, mass_kg, area_m2};
}

struct GliderFileOnTheModule : ::testing::Test {
    TestPanel test;
    GaugeInstance* gauge = nullptr;

    void SetUp() override {
        std::ofstream("GPSNAV.QVD") << "1\n0\n" << GOAL_DISTANCE_KM << "\n0\n0\n" << AIRSPEED_KMH << "\n";
        gauge = &test.panel.load_gauge(module_path("QT.T-KOR"));
        test.aircraft.set(TOKEN_UNITS_OF_MEASURE, 2);
        test.aircraft.set(TOKEN_AIRSPEED_KNOTS, AIRSPEED_KMH / 1.852);
        test.aircraft.set(TOKEN_VERTICAL_SPEED_256THS_MS, 0);
        click(POWER_KNOB);
        click(GO);
        click(RIGHT, 8);
        click(UP);  // page 28: altitude required
        // The climb from standstill leaves the averages, the wind settles at 0 once the
        // navigation file is read.
        test.run_frames(12 * FRAMES_PER_SECOND);
        click(POWER_KNOB);
    }

    void click(PIXPOINT point, int clicks = 1) {
        for (int i = 0; i < clicks; ++i) {
            ASSERT_TRUE(test.panel.mouse().press(*gauge, point));
            test.panel.mouse().release();
        }
        test.run_frames(2);
    }

    // Switches on (reading the glider file), goes to the MacCready page and lets the
    // averages settle on the polar in force.
    Shown switch_on_and_settle() {
        click(POWER_KNOB);
        click(GO);
        click(RIGHT);
        return settle();
    }

    // The speed to fly's 65 computations, more than 100 ms apart.
    Shown settle() {
        test.run_frames(8 * FRAMES_PER_SECOND);
        const auto& elements = gauge->chain().elements();
        return {reinterpret_cast<ELEMENT_STRING*>(elements.at(ALT_READOUT).record)->string,
                int(elements.at(SPEED_COMMAND).picture)};
    }
};

void write_glider_file(const std::string& text) {
    std::ofstream(GLIDER_FILE_NAME, std::ios::binary | std::ios::trunc) << text;
}

TEST_F(GliderFileOnTheModule, TheFiveNumbersAreTakenTogetherOrNotAtAll) {
    struct Case {
        const char* name;
        std::string text;  // the file's bytes
        bool taken;
    };
    const auto file = [](const GliderPolar& p) { return glider_file_text(p); };
    const GliderPolar valid = designed(90, -0.6);
    const auto with = [&](double GliderPolar::*field, double value) {
        GliderPolar p = designed(90, -0.6);
        p.*field = value;
        return file(p);
    };
    const Case cases[] = {
        {"valid", file(valid), true},
        {"the issue's ASK-21 at 468 kg", "-0.0033153\n0.0282110\n-0.1014332\n468\n17.95\n", true},
        {"a heavier glider, same a, b, c", with(&GliderPolar::mass_kg, 520), true},
        {"a at 0", with(&GliderPolar::a, 0.0), false},
        {"a above 0", with(&GliderPolar::a, 0.0035), false},
        {"mass 100 kg", file(designed(90, -0.6, 100)), true},
        {"mass 99.9 kg", file(designed(90, -0.6, 99.9)), false},
        {"mass 1000 kg", file(designed(90, -0.6, 1000)), true},
        {"mass 1000.1 kg", file(designed(90, -0.6, 1000.1)), false},
        {"wing area 5 m2", file(designed(90, -0.6, 400, 5)), true},
        {"wing area 4.99 m2", file(designed(90, -0.6, 400, 4.99)), false},
        {"wing area 30 m2", file(designed(90, -0.6, 400, 30)), true},
        {"wing area 30.01 m2", file(designed(90, -0.6, 400, 30.01)), false},
        {"least sink at 40.01 km/h", file(designed(40.01, -0.6)), true},
        {"least sink at 39.99 km/h", file(designed(39.99, -0.6)), false},
        {"least sink at 149.99 km/h", file(designed(149.99, -0.6)), true},
        {"least sink at 150.01 km/h", file(designed(150.01, -0.6)), false},
        {"least sink -2.999 m/s", file(designed(90, -2.999)), true},
        {"least sink -3.001 m/s", file(designed(90, -3.001)), false},
        {"least sink -0.201 m/s", file(designed(90, -0.201)), true},
        {"least sink -0.199 m/s", file(designed(90, -0.199)), false},
        {"nan for a", "nan\n" + file(valid).substr(file(valid).find('\n') + 1), false},
        {"letters for the mass", "-0.0035\n0.05\n-0.1\nheavy\n12\n", false},
        {"four lines", file(valid).substr(0, file(valid).rfind('\n', file(valid).size() - 2) + 1), false},
        {"empty", "", false},
    };
    const Shown built_in = expected_for(GliderPolar{});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write_glider_file(c.text);
        const Shown shown = switch_on_and_settle();
        const Shown expected = c.taken ? expected_for(polar_in(c.text)) : built_in;
        if (c.taken) {
            EXPECT_NE(expected.required_altitude, built_in.required_altitude) << "a case the built-in polar hides";
        }
        EXPECT_EQ(shown.required_altitude, expected.required_altitude);
        EXPECT_EQ(shown.speed_command, expected.speed_command);
        click(POWER_KNOB);
    }
}

// A missing file is created empty; a folder, a pipe or a device under the name is left
// as it is, read as no file, and holds up nothing: the built-in polar flies.
TEST_F(GliderFileOnTheModule, NoFileFliesTheBuiltInPolar) {
    const Shown built_in = expected_for(GliderPolar{});
    fs::remove(GLIDER_FILE_NAME);
    EXPECT_EQ(switch_on_and_settle().required_altitude, built_in.required_altitude) << "missing";
    EXPECT_TRUE(fs::is_regular_file(GLIDER_FILE_NAME));
    EXPECT_EQ(fs::file_size(GLIDER_FILE_NAME), 0u);
    click(POWER_KNOB);
    for (const SpecialFile kind : SPECIAL_FILES) {
        SCOPED_TRACE(special_file_name(kind));
        fs::remove_all(GLIDER_FILE_NAME);
        make_special_file(kind, GLIDER_FILE_NAME);
        Shown shown;
        EXPECT_TRUE(finishes_within(std::chrono::seconds(10), [&] { shown = switch_on_and_settle(); },
                                    {fs::path(GLIDER_FILE_NAME)}));
        EXPECT_EQ(shown.required_altitude, built_in.required_altitude);
        EXPECT_TRUE(is_special_file(kind, GLIDER_FILE_NAME));
        click(POWER_KNOB);
    }
}

// The file is read at switch-on only: a new file waits for the next one.
TEST_F(GliderFileOnTheModule, EachSwitchOnRereadsTheFile) {
    const std::string first = glider_file_text(designed(90, -0.6)), second = glider_file_text(designed(75, -0.55, 300, 11));
    write_glider_file(first);
    const Shown with_first = switch_on_and_settle();
    EXPECT_EQ(with_first.required_altitude, expected_for(polar_in(first)).required_altitude);
    write_glider_file(second);
    EXPECT_EQ(settle().required_altitude, with_first.required_altitude) << "not while on";
    click(POWER_KNOB);
    const Shown with_second = switch_on_and_settle();
    EXPECT_EQ(with_second.required_altitude, expected_for(polar_in(second)).required_altitude);
    EXPECT_NE(with_second.required_altitude, with_first.required_altitude);
}

}  // namespace
