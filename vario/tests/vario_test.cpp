// The variometer through the host: its settings file in the panel's working folder,
// sampling on the module clock, failures, and state that outlives a reinstall.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "host/core/elements/needle_angle.h"
#include "host/core/panel/panel_layout.h"
#include "tests/support/special_files.h"
#include "tests/support/test_support.h"
#include "tests/support/worst_values.h"
#include "vario/vario_geometry.h"

namespace {


double angle_for(double value) {
    static const std::vector<double> rows = table_degrees(VARIO_PIVOT, vario_nonlinearity, VARIO_TABLE_ROWS);
    return table_angle(vario_nonlinearity, rows, value);
}

struct VarioOnPanel {
    TestPanel test;
    GaugeInstance* gauge = nullptr;

    // The settings file is written before the gauge first reads it; nullopt leaves none.
    explicit VarioOnPanel(const std::optional<std::string>& settings_file) {
        if (settings_file) std::ofstream("T-KOR.QVD", std::ios::binary) << *settings_file;
        gauge = &test.panel.load_gauge(module_path("QT.VRX-80"));
    }
    ElementState& needle() { return gauge->chain().elements().at(1); }
    // Moves the clock by ms and runs one update, as a frame would.
    double update_after(int64_t ms) {
        test.clock.advance_ms(ms);
        test.panel.update(*gauge);
        return needle().value;
    }
};

TEST(VarioGauge, BindsItsTwoVariablesInInitializeAndLooksThemUpOnlyToSample) {
    TestPanel test;
    test.panel.record_calls(true);
    GaugeInstance& gauge = test.panel.load_gauge(module_path("QT.VRX-80"));
    std::vector<std::string> operations;
    std::vector<uintptr_t> tokens;
    for (const auto& call : test.panel.recorder().calls()) {
        operations.push_back(call.operation);
        if (call.operation == "initialize_var") tokens.push_back(call.args[1]);
    }
    EXPECT_EQ(operations, (std::vector<std::string>{"element_list_query", "element_list_install",
                                                    "mouse_list_install", "mouse_list_register", "initialize_var",
                                                    "initialize_var", "element_list_initialize"}));
    EXPECT_EQ(tokens, (std::vector<uintptr_t>{0x41, 0x3D}));

    struct Case {
        int64_t ms;
        int lookups;
    } cases[] = {{100, 0}, {1, 2}, {50, 0}, {51, 2}};  // 100 ms after load, then 101, then 50, then 101
    for (const auto& c : cases) {
        test.panel.recorder().clear();
        test.clock.advance_ms(c.ms);
        test.panel.update(gauge);
        int lookups = 0;
        for (const auto& call : test.panel.recorder().calls()) lookups += call.operation == "lookup_var";
        EXPECT_EQ(lookups, c.lookups) << "at " << test.clock.now_ms() << " ms";
    }
}

TEST(VarioGauge, ReadsItsSettingsFromTheWorkingFolderAndSamplesAfterMoreThan100Ms) {
    const double vs = 100.0;
    struct Case {
        const char* label;
        std::optional<std::string> file;
        double first_reading;
    } cases[] = {
        {"no file: the initial settings", std::nullopt, 2 * vs / 47},
        {"fast window, doubled", "1\n1\n1\n0.0\n", 2 * (2 * vs) / 23},
        {"slow window, halved", "1\n3\n3\n0.0\n", 2 * (vs / 2) / 95},
        {"computer off", "0\n1\n1\n0.0\n", 2 * vs / 47},
    };
    for (const auto& c : cases) {
        VarioOnPanel vario(c.file);
        vario.test.aircraft.set(TOKEN_VERTICAL_SPEED_256THS_MS, vs);  // airspeed 0: no compensation
        EXPECT_EQ(vario.update_after(100), 0.0) << c.label << ": 100 ms after load is too soon";
        EXPECT_NEAR(vario.update_after(1), c.first_reading, 1e-9) << c.label << ": 101 ms samples";
        EXPECT_NEAR(vario.update_after(100), c.first_reading, 1e-9) << c.label << ": 100 ms later, no sample";
        EXPECT_TRUE(std::filesystem::exists("T-KOR.QVD")) << c.label << ": the file exists afterwards";
    }
}

TEST(VarioGauge, FailureKey19FreezesTheNeedleAndKey3ZeroesIt) {
    struct Case {
        uint32_t key;
        double shown_while_failed;
    } cases[] = {{19, 512.0}, {3, 0.0}};
    for (const auto& c : cases) {
        VarioOnPanel vario(std::nullopt);
        vario.test.aircraft.set(TOKEN_VERTICAL_SPEED_256THS_MS, 512.0);  // 2 m/s
        vario.test.run_frames(150);
        ASSERT_NEAR(vario.needle().angle, angle_for(512.0), 1e-6);

        vario.test.panel.failures().set(c.key, true);
        vario.test.aircraft.set(TOKEN_VERTICAL_SPEED_256THS_MS, -1024.0);
        vario.test.run_frames(150);
        EXPECT_NEAR(vario.needle().angle, angle_for(c.shown_while_failed), 1e-6) << "key " << c.key;

        vario.test.panel.failures().set(c.key, false);
        vario.test.run_frames(150);
        EXPECT_NEAR(vario.needle().angle, angle_for(-1024.0), 1e-6) << "key " << c.key << " repaired";
    }
}

TEST(VarioGauge, SettingsAndHistoryOutliveAPanelsKillAndInstall) {
    VarioOnPanel vario("1\n1\n2\n0.0\n");
    vario.test.aircraft.set(TOKEN_VERTICAL_SPEED_256THS_MS, 300.0);
    vario.test.run_frames(100);
    ASSERT_NEAR(vario.needle().value, 300.0, 1e-9);
    vario.test.panel.reinstall(*vario.gauge);
    std::ofstream("T-KOR.QVD", std::ios::binary) << "0\n2\n2\n4.0\n";  // the computer is off now
    vario.test.aircraft.set(TOKEN_VERTICAL_SPEED_256THS_MS, 0.0);
    // One sample of 0 into the old, still fast window: 21 of the 23 counted slots hold 300.
    EXPECT_NEAR(vario.update_after(200), 21 * 300.0 / 23, 1e-9);
}

// A settings file that is a pipe, a folder or a device counts as one that cannot be
// opened: the variometer neither waits on it nor replaces it, and keeps its settings
// (here the initial ones: the first sample in a window of 48).
TEST(VarioGauge, ASettingsFileThatIsNoPlainFileLeavesTheSettings) {
    const double vs = 100.0;
    for (const SpecialFile kind : SPECIAL_FILES) {
        SCOPED_TRACE(special_file_name(kind));
        VarioOnPanel vario(std::nullopt);
        make_special_file(kind, "T-KOR.QVD");
        vario.test.aircraft.set(TOKEN_VERTICAL_SPEED_256THS_MS, vs);
        double first_reading = 0.0;
        EXPECT_TRUE(finishes_within(std::chrono::seconds(5), [&] { first_reading = vario.update_after(101); },
                                    {"T-KOR.QVD"}));
        EXPECT_NEAR(first_reading, 2 * vs / 47, 1e-9);
        EXPECT_TRUE(is_special_file(kind, "T-KOR.QVD"));
    }
}

// Tokens and settings at the double's edges: a sample that comes out as no number or
// infinite (250 x 1e307 x 0, 1e308 knots squared) is not taken and the needle keeps its
// reading; one that can be computed is shown within the dial's +-1280.
TEST(VarioGauge, NoSettingOrTokenMakesTheNeedleValueNoNumber) {
    const std::string usual = "1\n2\n2\n4.0\n";
    struct Case {
        const char* name;
        std::string settings;
        double vertical_speed, airspeed_knots;
        std::optional<double> shown;  // nullopt: the reading before
    } cases[] = {
        {"a compensation of 1e307 at a steady airspeed", "1\n2\n2\n1e307\n", 384, 54, std::nullopt},
        {"an airspeed of 1e308 knots", usual, 384, 1e308, std::nullopt},
        {"an airspeed of -1e308 knots", usual, 384, -1e308, std::nullopt},
        {"a vertical speed of 1e308", usual, 1e308, 54, std::nullopt},
        {"a vertical speed of 1e300", usual, 1e300, 54, 1280.0},
        {"a vertical speed of -1e300", usual, -1e300, 54, -1280.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VarioOnPanel vario(usual);
        vario.test.aircraft.set(TOKEN_VERTICAL_SPEED_256THS_MS, 384);
        vario.test.aircraft.set(TOKEN_AIRSPEED_KNOTS, 54);
        vario.test.run_frames(40);
        const double before = vario.needle().value;
        std::ofstream("T-KOR.QVD", std::ios::binary) << c.settings;
        vario.test.aircraft.set(TOKEN_VERTICAL_SPEED_256THS_MS, c.vertical_speed);
        vario.test.aircraft.set(TOKEN_AIRSPEED_KNOTS, c.airspeed_knots);
        for (int frame = 0; frame < 40; ++frame) {
            vario.test.run_frame();
            ASSERT_LE(std::fabs(vario.needle().value), 1280.0) << "frame " << frame;
        }
        EXPECT_EQ(vario.needle().value, c.shown.value_or(before));
    }
    // Every worst value on both tokens, one after another on one panel.
    VarioOnPanel vario(usual);
    for (const WorstValue& worst : WORST_VALUES) {
        for (const uint32_t token : {TOKEN_VERTICAL_SPEED_256THS_MS, TOKEN_AIRSPEED_KNOTS}) {
            vario.test.aircraft.set(token, worst.value);
            vario.test.run_frames(3);
            EXPECT_LE(std::fabs(vario.needle().value), 1280.0) << worst.name << " on token " << token;
        }
    }
}

// The flight computer and the variometer on the glider panel, clicked in panel pixels.
struct GliderPanel {
    TestPanel test;
    std::vector<PanelLayout> layouts =
        load_panel_layout(test.panel, read_panel_config(std::filesystem::path(PANELS_DIR) / "glider.cfg"),
                          GAUGE_MODULE_DIR);
    int frames = 0;  // run since the panel started; the variometer samples on every even one

    const PlacedGauge& placed(const std::string& name) {
        for (const PlacedGauge& placed : layouts.at(0).gauges)
            if (placed.gauge->gauge_name() == name) return placed;
        throw std::runtime_error(name + " is not on the panel");
    }
    double vario_value() { return placed("Corvantis VRX").gauge->chain().elements().at(1).value; }
    void run(int count) {
        test.run_frames(count);
        frames += count;
    }
    // A click on a face point of the flight computer, made at the panel point over it.
    void click_computer(PIXPOINT face) {
        const PlacedGauge& computer = placed("Corvantis T-KOR");
        const PIXPOINT size = computer.gauge->face_size();
        const PIXPOINT at{computer.box.x + int((face.x + 0.5) * computer.box.width / size.x),
                          computer.box.y + int((face.y + 0.5) * computer.box.height / size.y)};
        ASSERT_TRUE(press_panel_point(test.panel, layouts.at(0), at));
        test.panel.mouse().release();
    }
    std::string settings_file() {
        std::ifstream in("T-KOR.QVD", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST(VarioGauge, FollowsTheFlightComputersFilterWithinTwoUpdatesAndKeepsItWhenTheComputerIsOff) {
    constexpr PIXPOINT POWER_KNOB = {105, 40}, GO = {211, 39}, RIGHT = {282, 197}, DOWN = {213, 277};
    GliderPanel glider;
    glider.test.aircraft.set(TOKEN_VERTICAL_SPEED_256THS_MS, 256.0);  // 1 m/s at airspeed 0: no compensation
    glider.click_computer(POWER_KNOB);
    glider.run(3 * FRAMES_PER_SECOND + 2);  // past the intro
    glider.click_computer(GO);                     // the wind page, then right to the filter page
    for (int page = 20; page < 26; ++page) glider.click_computer(RIGHT);
    glider.run(120 + glider.frames % 2);  // the standard window full of 1 m/s; a sample was just taken
    ASSERT_EQ(glider.settings_file(), "1\n2\n2\n4.0\n");
    ASSERT_NEAR(glider.vario_value(), 256.0, 1e-9);

    // Standard to slow. The variometer updates before the computer on this panel, so it
    // reads the new file in the second update, where its next sample falls: 96 slots now,
    // the 47 past the standard window still 0 from load.
    glider.click_computer(DOWN);
    glider.run(2);
    EXPECT_EQ(glider.settings_file(), "1\n3\n2\n4.0\n");
    EXPECT_NEAR(glider.vario_value(), 49 * 256.0 / 95, 1e-9);

    // Switched off: line 1 says 0 and the variometer keeps the slow window, one more
    // slot of 1 m/s with every sample (the standard window would show 1 m/s again).
    glider.click_computer(POWER_KNOB);
    glider.run(22);
    EXPECT_EQ(glider.settings_file().substr(0, 2), "0\n");
    EXPECT_NEAR(glider.vario_value(), 60 * 256.0 / 95, 1e-9);
}

}  // namespace
