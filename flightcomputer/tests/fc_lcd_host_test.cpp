// The flight computer operated through the host's panel: switching on, the pages its
// buttons reach, the files it shares, and pictures of the LCD for a person to look at.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "host/render/gauge_renderer.h"
#include "tests/support/special_files.h"
#include "tests/support/test_support.h"
#include "tests/support/worst_values.h"

namespace {

constexpr PIXPOINT POWER_KNOB = {105, 40}, GO = {211, 39}, LEFT = {35, 196}, RIGHT = {282, 197},
                   UP = {103, 277}, DOWN = {213, 277};

// Chain positions of the text places and icons.
constexpr int DIST_POINT = 7, DIST_WHOLE = 8, DIST_TENTHS = 9, ALT_READOUT = 10, TITLE_LINE = 11,
              DIST_LABEL = 14, ALT_LABEL = 15, REQ_DIFF_LABEL = 16, GLIDE_BAR = 17, SCALE_DOUBLE_MARK = 21;

std::string file_text(const char* name) {
    std::ifstream in(name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct FlightComputer : ::testing::Test {
    TestPanel test;
    GaugeInstance* gauge = nullptr;

    void SetUp() override {
        gauge = &test.panel.load_gauge(module_path("QT.T-KOR"));
        test.aircraft.set(TOKEN_UNITS_OF_MEASURE, 2);  // metres and km/h
        test.run_frame();
    }

    // Clicks, then two frames: the readouts come before the title line in the chain, so
    // they show what the title's page logic set one frame later.
    void click(PIXPOINT point, int clicks = 1) {
        for (int i = 0; i < clicks; ++i) {
            ASSERT_TRUE(test.panel.mouse().press(*gauge, point));
            test.panel.mouse().release();
        }
        test.run_frames(2);
    }

    // Switches on and waits out the intro, on the start page.
    void switch_on() {
        click(POWER_KNOB);
        test.run_frames(3 * FRAMES_PER_SECOND + 2);
    }

    ElementState& element(int index) { return gauge->chain().elements().at(index); }
    std::string text(int index) { return reinterpret_cast<ELEMENT_STRING*>(element(index).record)->string; }
    std::string dist_row() { return text(DIST_WHOLE) + text(DIST_POINT) + text(DIST_TENTHS); }

    void save_picture(const std::string& name) {
        GaugeRenderer renderer;
        cairo_surface_t* image = renderer.render(*gauge, 2.0);
        write_png(image, (test_output_dir() / ("flightcomputer-" + name + ".png")).string());
        cairo_surface_destroy(image);
    }
};

TEST_F(FlightComputer, SwitchesOnToTheIntroThenTheAltimeterAndGoesToTheWindPage) {
    test.aircraft.set(TOKEN_BARO_ALTITUDE_FT_OR_M, 1234);
    save_picture("off");
    EXPECT_EQ(text(TITLE_LINE), "");
    click(POWER_KNOB);
    EXPECT_EQ(text(TITLE_LINE), "T-KOR FS98");
    save_picture("intro");
    test.run_frames(3 * FRAMES_PER_SECOND + 2);
    EXPECT_EQ(text(TITLE_LINE), "Altimeter");
    EXPECT_EQ(text(ALT_READOUT), " 1234");
    EXPECT_EQ(element(ALT_LABEL).picture, 1);
    EXPECT_EQ(dist_row(), "") << "the start page has no distance";
    save_picture("start");
    click(GO);
    EXPECT_EQ(text(TITLE_LINE), "TW 0.0 M") << "no navigation file: wind 0, manual";
    EXPECT_EQ(dist_row(), "  0.0");
    EXPECT_EQ(element(DIST_LABEL).picture, 1);
    EXPECT_TRUE(std::filesystem::exists("GPSNAV.QVD")) << "created empty";
    test.run_frames(3);  // the climb readouts take their first step
    save_picture("wind");
}

TEST_F(FlightComputer, TheNavigationFileDrivesDistanceAndGoalReadouts) {
    std::ofstream("GPSNAV.QVD") << "1\n350\n25\n0\n0\n80\n";
    switch_on();
    click(GO);
    EXPECT_EQ(dist_row(), " 25.0");
    EXPECT_EQ(text(TITLE_LINE).substr(6), " A");
    click(RIGHT, 2);  // goal altitude: elevation + goal height
    EXPECT_EQ(text(TITLE_LINE), "Goal Alt.");
    EXPECT_EQ(text(ALT_READOUT), "  450");
    EXPECT_EQ(dist_row(), "");
    click(RIGHT);
    EXPECT_EQ(text(ALT_READOUT), "  350");
    std::ofstream("GPSNAV.QVD") << "0\n";
    test.run_frames(2);
    EXPECT_EQ(text(ALT_READOUT), "    0") << "an invalid file takes effect at the next run";
}

TEST_F(FlightComputer, TheAltimeterPageSetsThePressureThroughTheSimulator) {
    test.aircraft.set(TOKEN_PRESSURE_SETTING_MBAR, 1013.2);
    switch_on();
    click(GO);
    click(LEFT);
    EXPECT_EQ(text(TITLE_LINE), "Altimeter");
    EXPECT_EQ(dist_row(), "013.2");
    save_picture("altimeter");
    test.panel.events().clear_sent();
    click(UP);
    click(DOWN);
    const auto& events = test.panel.events().sent();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].event_id, 0x1015Bu);
    EXPECT_EQ(events[1].event_id, 0x1015Cu);
    EXPECT_EQ(events[0].value, 1u);
    EXPECT_EQ(events[1].value, 1u);
    test.aircraft.set(TOKEN_UNITS_OF_MEASURE, 0);
    test.aircraft.set(TOKEN_PRESSURE_SETTING_MBAR, 1013.25);
    test.run_frames(2);
    EXPECT_EQ(dist_row(), "029.9") << "inches of mercury";
}

TEST_F(FlightComputer, HoldingUpRepeatsAndTheSettingReachesTheSettingsFile) {
    switch_on();
    click(GO);
    click(RIGHT);  // MacCready
    ASSERT_TRUE(test.panel.mouse().press(*gauge, UP));
    test.run_frames(FRAMES_PER_SECOND);  // one second held
    test.panel.mouse().release();
    test.run_frame();
    const std::string title = text(TITLE_LINE);
    EXPECT_EQ(title.substr(0, 2), "Mc");
    EXPECT_GT(std::stod(title.substr(2, 3)), 0.5) << title;
    EXPECT_EQ(element(REQ_DIFF_LABEL).picture, 2) << "Diff";
    save_picture("maccready");
    click(RIGHT, 4);  // compensation
    EXPECT_EQ(text(TITLE_LINE), "Compensat");
    EXPECT_EQ(file_text("T-KOR.QVD"), "1\n2\n2\n4.0\n");
    click(UP);
    EXPECT_EQ(text(ALT_READOUT), "  4.1");
    EXPECT_EQ(file_text("T-KOR.QVD"), "1\n2\n2\n4.1\n") << "at the next title run";
    click(RIGHT);
    click(DOWN);  // filter: standard to slow
    EXPECT_EQ(text(TITLE_LINE), "Slow Vario");
    EXPECT_EQ(text(ALT_READOUT), "");
    click(RIGHT);
    click(UP);  // scale: x 1 to x 2, its mark at the top right
    EXPECT_EQ(text(TITLE_LINE), "Scale: x 2");
    EXPECT_EQ(element(SCALE_DOUBLE_MARK).picture, 1);
    save_picture("scale");
    click(POWER_KNOB);
    EXPECT_EQ(file_text("T-KOR.QVD"), "0\n3\n3\n4.1\n");
}

TEST_F(FlightComputer, ButtonsWorkWhileOffAndTheSettingsStay) {
    click(GO);
    click(RIGHT, 5);  // compensation, invisibly
    click(UP, 3);
    EXPECT_EQ(text(TITLE_LINE), "");
    EXPECT_EQ(file_text("T-KOR.QVD"), "0\n2\n2\n4.3\n");
    click(POWER_KNOB);
    EXPECT_EQ(text(TITLE_LINE), "T-KOR FS98") << "switching on starts at the intro";
    EXPECT_EQ(file_text("T-KOR.QVD"), "1\n2\n2\n4.3\n");
}

TEST_F(FlightComputer, TheFlightTimeCountsOnAcrossMidnight) {
    test.aircraft.set_time_of_day(23, 59, 50);
    switch_on();  // about 3 s of simulator time
    click(GO);
    click(LEFT, 2);
    test.run_frames(17 * FRAMES_PER_SECOND);  // past midnight
    EXPECT_EQ(text(TITLE_LINE).substr(0, 9), "FT00:00:2") << text(TITLE_LINE);
    save_picture("flight-time");
}

// Page 21 against a goal 10 km away at 150 m (goal altitude 250 m with the goal height
// of 100 m), the glider at 1500 m, 100 km/h and level. In still air the computer glides at
// the speed of least sink, 85.5 km/h, sinking 0.656 m/s: 276 m lost on the way, 526 m
// required. The navigation file's ground speed of 0 makes a head wind of 100 km/h, faster
// than the glide, and then no altitude reaches the goal: the readout shows dashes, the
// bar stays pinned at "missing". A goal under the glider needs only its own altitude.
TEST_F(FlightComputer, TheMacCreadyPageShowsNoAltitudeForAGoalTheGlideCannotReach) {
    struct Case {
        const char* name;
        double ground_speed_kmh;
        double distance_km;
        int altitude_mode;  // 1 difference, 2 required
        int units;          // 0 feet, 2 metres
        double shown_m;     // what the readout shows, in metres; NaN for dashes
    };
    constexpr double DASHES = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"reachable, difference, metres", 100, 10, 1, 2, 1500 - 526},
        {"reachable, required, metres", 100, 10, 2, 2, 526},
        {"reachable, difference, feet", 100, 10, 1, 0, 1500 - 526},
        {"reachable, required, feet", 100, 10, 2, 0, 526},
        {"unreachable, difference, metres", 0, 10, 1, 2, DASHES},
        {"unreachable, required, metres", 0, 10, 2, 2, DASHES},
        {"unreachable, difference, feet", 0, 10, 1, 0, DASHES},
        {"unreachable, required, feet", 0, 10, 2, 0, DASHES},
        {"goal under the glider in the wind, difference, metres", 0, 0, 1, 2, 1500 - 250},
        {"goal under the glider in the wind, required, metres", 0, 0, 2, 2, 250},
        {"goal under the glider in the wind, difference, feet", 0, 0, 1, 0, 1500 - 250},
        {"goal under the glider in the wind, required, feet", 0, 0, 2, 0, 250},
    };
    switch_on();
    click(GO);
    click(RIGHT);  // MacCready, difference mode
    int altitude_mode = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.altitude_mode != altitude_mode) {  // page 28 holds the mode
            click(RIGHT, 7);
            click(UP);
            click(LEFT, 7);
            altitude_mode = c.altitude_mode;
        }
        std::ofstream("GPSNAV.QVD") << "1\n150\n" << c.distance_km << "\n0\n0\n" << c.ground_speed_kmh << "\n";
        test.aircraft.set(TOKEN_UNITS_OF_MEASURE, c.units);
        test.aircraft.set(TOKEN_BARO_ALTITUDE_FT_OR_M, c.units == 2 ? 1500 : 1500 * FEET_PER_METRE);
        test.aircraft.set(0x3D, 100 / 1.852);  // airspeed [knots]
        test.aircraft.set(0x41, 0);
        test.run_frames(30 * FRAMES_PER_SECOND);  // the wind and speed averages settle
        ASSERT_EQ(text(TITLE_LINE).substr(0, 2), "Mc");
        EXPECT_EQ(element(REQ_DIFF_LABEL).picture, c.altitude_mode == 2 ? 1 : 2) << "the label stays";
        const std::string shown = text(ALT_READOUT);
        if (std::isnan(c.shown_m)) {
            EXPECT_EQ(shown, "-----");
            EXPECT_EQ(element(GLIDE_BAR).offset_y, 25.0) << "pinned at altitude missing";
        } else {
            const double expected = c.units == 2 ? c.shown_m : c.shown_m * FEET_PER_METRE;
            EXPECT_NEAR(std::stod(shown), expected, c.units == 2 ? 2.0 : 6.0) << '"' << shown << '"';
        }
    }
}

// Wild tokens and a navigation file of extreme numbers, on every page: no text ever holds
// "nan" or "inf" or runs past its place, no icon, slider or other callback gives a value
// that is no number, pictures stay among the icons' pictures and the glide bar within
// its +-500 m.
TEST_F(FlightComputer, ExtremeValuesNeverOverflowAPlace) {
    std::ofstream("GPSNAV.QVD") << "1\n-1e300\n1e300\n\n\n-1e300\n";
    switch_on();
    click(GO);
    click(LEFT, 2);  // the flight-time page, the left end
    std::vector<WorstValue> values = {{"1e300", 1e300}, {"-1e300", -1e300}};
    values.insert(values.end(), std::begin(WORST_VALUES), std::end(WORST_VALUES));
    values.push_back({"zero", 0.0});
    for (const WorstValue& value : values) {
        SCOPED_TRACE(value.name);
        for (uint32_t token : {TOKEN_AIRSPEED_KNOTS, TOKEN_BARO_ALTITUDE_FT_OR_M, TOKEN_VERTICAL_SPEED_256THS_MS,
                               TOKEN_PRESSURE_SETTING_MBAR, TOKEN_CLOCK_HOURS, TOKEN_CLOCK_MINUTES, TOKEN_CLOCK_SECONDS})
            test.aircraft.set(token, value.value);
        for (int page = 0; page < 11; ++page) {
            test.run_frames(3);
            for (auto& state : gauge->chain().elements()) {
                if (state.record->element_type == ELEMENT_TYPE_ICON) {
                    EXPECT_TRUE(state.value >= 0.0 && state.value <= 9.0) << "picture " << state.value;
                }
                if (state.record->element_type != ELEMENT_TYPE_STRING) {
                    EXPECT_TRUE(std::isfinite(state.value));
                    continue;
                }
                const auto* place = reinterpret_cast<ELEMENT_STRING*>(state.record);
                const std::string shown = place->string;
                SCOPED_TRACE(shown);
                EXPECT_LE(shown.size(), place->max_string_length);
                EXPECT_EQ(shown.find("nan"), std::string::npos);
                EXPECT_EQ(shown.find("inf"), std::string::npos);
            }
            EXPECT_LE(std::fabs(element(GLIDE_BAR).value), 25.0) << "500 m at 0.05 pixels a metre";
            click(page < 10 ? RIGHT : LEFT, page < 10 ? 1 : 10);
        }
    }
    EXPECT_EQ(file_text("T-KOR.QVD"), "1\n2\n2\n4.0\n");
}

// A settings file and a navigation file that are pipes, folders or devices count as
// files that cannot be opened: the computer neither waits on them nor replaces them,
// writes no settings and reads the navigation as invalid (" M" on the wind page where a
// valid file shows " A").
TEST_F(FlightComputer, SharedFilesThatAreNoPlainFilesNeitherHangNorCount) {
    namespace fs = std::filesystem;
    const auto navigation_letter = [this] { return text(TITLE_LINE).substr(text(TITLE_LINE).size() - 2); };
    std::ofstream("GPSNAV.QVD") << "1\n350\n25\n0\n0\n80\n";
    switch_on();
    click(GO);
    ASSERT_EQ(navigation_letter(), " A");
    for (const SpecialFile kind : SPECIAL_FILES) {
        SCOPED_TRACE(special_file_name(kind));
        for (const char* name : {"T-KOR.QVD", "GPSNAV.QVD"}) {
            fs::remove(name);
            make_special_file(kind, name);
        }
        EXPECT_TRUE(finishes_within(std::chrono::seconds(5), [this] { test.run_frames(3); },
                                    {"T-KOR.QVD", "GPSNAV.QVD"}));
        EXPECT_EQ(navigation_letter(), " M");
        EXPECT_TRUE(is_special_file(kind, "T-KOR.QVD"));
        EXPECT_TRUE(is_special_file(kind, "GPSNAV.QVD"));
        for (const char* name : {"T-KOR.QVD", "GPSNAV.QVD"}) fs::remove_all(name);
        std::ofstream("GPSNAV.QVD") << "1\n350\n25\n0\n0\n80\n";
        test.run_frames(2);
        EXPECT_EQ(navigation_letter(), " A") << "a plain file again";
        EXPECT_EQ(file_text("T-KOR.QVD"), "1\n2\n2\n4.0\n");
    }
}

}  // namespace

// Fontconfig, used when drawing the text places, keeps caches to the end of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
