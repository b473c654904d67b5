// The altimeter: its conversions, its hands and ring through the host, its knob, and
// what the drawn gauge shows.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "altimeter/altimeter_geometry.h"
#include "altimeter/altimeter_hands.h"
#include "host/render/gauge_renderer.h"
#include "tests/support/image_check.h"
#include "tests/support/test_support.h"
#include "tests/support/worst_values.h"

namespace {

// Each case is traced through the geometry's constants: 1000 ft is 304.8 m, so the short hand is
// 304.8 × 0.036 + 90 = 100.9728 degrees and the long hand 304.8 × 0.36 + 90 = 199.728. Only units
// of exactly 2 count as metres, so 1 and 2.0000001 still give the feet result. Angles are not
// wrapped: 1000 m puts the long hand at 450, a full turn past 90.
TEST(AltimeterHands, AnglesFromAltitudeAndUnits) {
    struct Case {
        double altitude, units, short_deg, long_deg;
        const char* what;
    } cases[] = {
        {0, 0, 90, 90, "zero: both hands on the 0 at 6 o'clock"},
        {0, 2, 90, 90, "zero in metres"},
        {1000, 0, 100.9728, 199.728, "1000 ft"},
        {1000, 1, 100.9728, 199.728, "metric with altitude in feet is still feet"},
        {1000, 2, 126, 450, "1000 m: numeral 1, a full turn back on the 0"},
        {5000, 2, 270, 1890, "5000 m: 12 o'clock"},
        {2500, 2, 180, 990, "2500 m: 9 o'clock and the 5"},
        {1000, 2.0000001, 100.9728, 199.728, "units compared exactly with 2.0"},
        {-100, 2, 86.4, 54, "below zero the hands turn back, unlimited"},
    };
    for (const auto& c : cases) {
        // Both hands are fed the same converted metres, as the callbacks do, so the two angles
        // always describe one altitude.
        const double metres = alt_altitude_m(c.altitude, c.units);
        EXPECT_NEAR(alt_short_hand_degrees(metres), c.short_deg, 1e-9) << c.what;
        EXPECT_NEAR(alt_long_hand_degrees(metres), c.long_deg, 1e-9) << c.what;
    }
}

TEST(AltimeterHands, RingTurnPutsTheSettingUnderTheIndex) {
    struct Case {
        double hpa, degrees;
    } cases[] = {{1013.25, 3062.0415}, {960, 2901.12}, {1000, 3022}};
    for (const auto& c : cases) EXPECT_NEAR(alt_ring_degrees(c.hpa), c.degrees, 1e-9) << c.hpa << " hPa";
}

// The element indices follow the chain in the records, face first, then ring, short hand and long
// hand; a change to that chain's order moves these indices.
struct AltimeterOnPanel : ::testing::Test {
    TestPanel test;
    GaugeInstance* gauge = nullptr;
    void SetUp() override { gauge = &test.panel.load_gauge(module_path("QT.HM-007")); }
    ElementState& ring() { return gauge->chain().elements().at(1); }
    ElementState& short_hand() { return gauge->chain().elements().at(2); }
    ElementState& long_hand() { return gauge->chain().elements().at(3); }
};

// Loading alone must initialize the units variable (token 0x14F) before the element list, with no
// lookup_var yet; only the filtered calls are compared, and the token is appended only to calls on
// 0x14F.
TEST(AltimeterRoutines, InitializeBindsTheUnitsBeforeTheElements) {
    TestPanel test;
    test.panel.record_calls(true);
    test.panel.load_gauge(module_path("QT.HM-007"));
    std::vector<std::string> calls;
    for (const auto& call : test.panel.recorder().calls())
        if (call.operation == "initialize_var" || call.operation == "element_list_initialize" ||
            call.operation == "lookup_var")
            calls.push_back(call.operation + (call.args[1] == 0x14F ? " 0x14F" : ""));
    EXPECT_EQ(calls, (std::vector<std::string>{"initialize_var 0x14F", "element_list_initialize"}));
}

// At 2500 m the token reports metres or feet as the units say, and alt_altitude_m undoes feet, so
// each setting must give 2500 × 0.036 + 90 = 180 and 2500 × 0.36 + 90 = 990.
TEST_F(AltimeterOnPanel, HandsFollowAUnitsChangeBetweenUpdates) {
    // The token changes unit with the setting; the hands stay where the altitude is.
    test.aircraft.air_data().set_pressure_altitude_m(2500);
    for (double units : {2.0, 0.0, 1.0, 2.0}) {
        test.aircraft.set(0x14F, units);
        test.run_frame();
        EXPECT_NEAR(short_hand().angle, 180, 1e-6) << "units " << units;
        EXPECT_NEAR(long_hand().angle, 990, 1e-6) << "units " << units;
    }
}

// The ring's sprite has scale 1 and no x or y source, so its rotation is just the callback's angle
// and its offsets stay zero.
TEST_F(AltimeterOnPanel, RingFollowsThePressureSetting) {
    for (double hpa : {1013.25, 960.0}) {
        test.aircraft.set(0x4B, hpa);
        test.run_frame();
        EXPECT_NEAR(ring().rotation, hpa * ALT_RING_DEGREES_PER_HPA, 1e-6) << hpa << " hPa";
        EXPECT_EQ(ring().offset_x, 0.0);
        EXPECT_EQ(ring().offset_y, 0.0);
    }
}

// Face points of the knob halves and of places that only carry a help id.
constexpr PIXPOINT KNOB_RIGHT = {60, 282}, KNOB_LEFT = {20, 282};

// Altitudes, units and pressure settings at the double's edges: every angle stays a
// finite number, and one that would not be (a NaN altitude, 1e308 hPa turning the ring
// by infinity) leaves the hand or the ring on its last angle.
TEST_F(AltimeterOnPanel, WorstTokensGiveFiniteAnglesOrKeepTheLastOnes) {
    // Every worst value starts from the same settled state (1000 m, metres, 1013 hPa) and one
    // frame, so the values read before it are the angles to be held.
    for (const WorstValue& worst : WORST_VALUES) {
        for (const uint32_t token : {TOKEN_BARO_ALTITUDE_FT_OR_M, TOKEN_UNITS_OF_MEASURE, TOKEN_PRESSURE_SETTING_MBAR}) {
            SCOPED_TRACE(std::string(worst.name) + " on token " + std::to_string(token));
            test.aircraft.set(TOKEN_BARO_ALTITUDE_FT_OR_M, 1000);
            test.aircraft.set(TOKEN_UNITS_OF_MEASURE, 2);
            test.aircraft.set(TOKEN_PRESSURE_SETTING_MBAR, 1013);
            test.run_frame();
            const double short_before = short_hand().value, long_before = long_hand().value, ring_before = ring().value;
            test.aircraft.set(token, worst.value);
            test.run_frame();
            for (ElementState* element : {&short_hand(), &long_hand(), &ring()}) EXPECT_TRUE(std::isfinite(element->value));
            // The ring is held only when the setting times 3.022 is not finite, which includes
            // finite settings large enough to overflow.
            if (token == TOKEN_PRESSURE_SETTING_MBAR && !std::isfinite(worst.value * ALT_RING_DEGREES_PER_HPA)) {
                EXPECT_EQ(ring().value, ring_before);
            }
            // Any non-finite altitude holds both hands; a worst units value only needs finite
            // angles, since anything but 2 is taken as feet.
            if (token == TOKEN_BARO_ALTITUDE_FT_OR_M && !std::isfinite(worst.value)) {
                EXPECT_EQ(short_hand().value, short_before);
                EXPECT_EQ(long_hand().value, long_before);
            }
        }
    }
}

// The knob box starts at (0, 242) and is 80 square; its halves are 40 wide, so x 0..39 steps down
// and x 40..79 steps up. Points just outside it, and the dial, fall only in the whole-gauge box,
// which has a help id but no mouse function, so a press there reports no hit and sends nothing.
TEST_F(AltimeterOnPanel, KnobHalvesSendTheSettingEventsAndNothingElseIsClickable) {
    struct Case {
        PIXPOINT at;
        uint32_t event;  // 0: no call
        uint32_t help_id;
    } cases[] = {
        {KNOB_RIGHT, 0x1015B, 0xA034},
        {{79, 321}, 0x1015B, 0xA034},  // the right half's far corner
        {KNOB_LEFT, 0x1015C, 0xA034},
        {{0, 242}, 0x1015C, 0xA034},   // the left half's first pixel
        {{80, 282}, 0, 0xA001},        // just right of the knob
        {{40, 241}, 0, 0xA001},        // just above it
        {{158, 155}, 0, 0xA001},       // the dial
    };
    for (const auto& c : cases) {
        test.panel.events().clear_sent();
        const bool hit = test.panel.mouse().press(*gauge, c.at);
        test.panel.mouse().release();
        const auto& sent = test.panel.events().sent();
        EXPECT_EQ(gauge->mouse().help_id_at(c.at), c.help_id) << c.at.x << "," << c.at.y;
        if (c.event == 0) {
            EXPECT_FALSE(hit) << c.at.x << "," << c.at.y;
            EXPECT_TRUE(sent.empty()) << c.at.x << "," << c.at.y;
            continue;
        }
        // A single click must send exactly one event with the value 1 that the knob functions
        // pass.
        ASSERT_EQ(sent.size(), 1u) << c.at.x << "," << c.at.y;
        EXPECT_EQ(sent[0].event_id, c.event);
        EXPECT_EQ(sent[0].value, 1u);
    }
}

// The setting is reset before each half, so both start from 1013.25 hPa.
TEST_F(AltimeterOnPanel, HoldingAKnobHalfRepeatsItsEventAndTurnsTheRing) {
    struct Case {
        PIXPOINT at;
        uint32_t event;
        double step;
    } cases[] = {{KNOB_RIGHT, 0x1015B, +1}, {KNOB_LEFT, 0x1015C, -1}};
    for (const auto& c : cases) {
        test.aircraft.set(0x4B, 1013.25);
        test.panel.events().clear_sent();
        test.panel.mouse().press(*gauge, c.at);
        // After the release, 18 more frames run so that a repeat sent after letting go would show
        // up in the count.
        test.run_frames(18);  // one second held: the click and eight repeats
        test.panel.mouse().release();
        test.run_frames(18);
        const auto& sent = test.panel.events().sent();
        ASSERT_EQ(sent.size(), 9u);
        for (const auto& event : sent) {
            EXPECT_EQ(event.event_id, c.event);
            EXPECT_EQ(event.value, 1u);
        }
        // Nine events of one step each: up ends at 1022.25 hPa, down at 1004.25, and the ring must
        // follow to the same turn.
        const double hpa = 1013.25 + 9 * c.step;
        EXPECT_DOUBLE_EQ(test.aircraft.read(0x4B).n, hpa);
        EXPECT_NEAR(ring().rotation, hpa * ALT_RING_DEGREES_PER_HPA, 1e-6);
    }
}

// Whether a face pixel is the ring's blue.
bool ring_blue(const Rgb& p) { return p.b > p.r + 40 && p.b > p.g + 40; }

// At 2500 m the short hand is at 180 degrees, 90 past the 0 at 6 o'clock, so 9 o'clock; the long
// hand is at 990, which is 270 after two turns, so 12 o'clock.
TEST_F(AltimeterOnPanel, DrawnHandsAndRingShowWhereTheyShould) {
    GaugeRenderer renderer;
    test.aircraft.set(0x14F, 2);
    test.aircraft.set(0x4B, 1013.25);
    test.aircraft.set(0x4A, 2500);  // short hand at 9 o'clock, long hand at 12
    test.run_frame();
    PictureCheck picture(renderer.render(*gauge, 1.0), "altimeter-2500m");
    const double px = ALT_HAND_POSITION.x + 0.5, py = ALT_HAND_POSITION.y + 0.5;
    // Halfway across the window's annulus, (85 + 113) / 2 = 99 px from the ring's centre; 20
    // degrees left of vertical is inside the 25-degree side, 45 right is past the 29-degree side.
    const double inside_window = (ALT_WINDOW_INNER_RADIUS + ALT_WINDOW_OUTER_RADIUS) / 2;
    struct Probe {
        double x, y;
        bool (*holds)(const Rgb&);
        const char* what;
    } probes[] = {
        {px - 40, py, [](const Rgb& p) { return p.brightness() > 180; }, "short hand's pointer at 9 o'clock"},
        {px, py - 80, [](const Rgb& p) { return p.brightness() > 180; }, "long hand's pointer at 12 o'clock"},
        {px + 40, py, [](const Rgb& p) { return p.brightness() < 60; }, "no hand at 3 o'clock"},
        {ALT_RING_CENTRE.x + 0.5 - inside_window * std::sin(20 * M_PI / 180),
         ALT_RING_CENTRE.y + 0.5 - inside_window * std::cos(20 * M_PI / 180),
         [](const Rgb& p) { return ring_blue(p); }, "the ring inside its window"},
        {ALT_RING_CENTRE.x + 0.5 + inside_window * std::sin(45 * M_PI / 180),
         ALT_RING_CENTRE.y + 0.5 - inside_window * std::cos(45 * M_PI / 180),
         [](const Rgb& p) { return !ring_blue(p); }, "no ring outside its window"},
        {ALT_RING_CENTRE.x + 0.5, ALT_RING_CENTRE.y + 0.5 + inside_window,
         [](const Rgb& p) { return !ring_blue(p); }, "no ring at 6 o'clock"},
    };
    // Each probe's test is applied to the rendered pixel at its point, and the point is passed on
    // with its description if it fails.
    for (const auto& probe : probes) picture.expect(probe.x, probe.y, probe.holds(picture.at(probe.x, probe.y)), probe.what);
}

}  // namespace
