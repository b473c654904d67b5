// The COM radio "Halvor" on the host's panel: clicks on its areas, the events it sends,
// what the simulator then reads, the knob angles and the display text.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/test_support.h"
#include "tests/support/worst_values.h"

namespace {

using Events = std::vector<std::pair<uint32_t, uint32_t>>;

// The event ids the module sends, as events_of reports them: SET carries a frequency word as its
// value, and the four tuning events carry 0 in every expectation below.
constexpr uint32_t SET = 0x100AB, WHOLE_UP = 0x10065, WHOLE_DOWN = 0x10064, FRACTION_UP = 0x10067,
                   FRACTION_DOWN = 0x10066;

// The middle of each mouse area on the face.
constexpr PIXPOINT SWITCH = {65, 32};
// Each point is the middle of its rectangle in the mouse list, x + w/2 and y + h/2 rounded down:
// volume up {119, 5, 22, 45} gives 130, 27. The four tuning areas sit side by side from x = 126 to
// 206, 20 pixels each, so each middle is 10 pixels from both of its edges.
constexpr PIXPOINT VOLUME_UP = {130, 27}, VOLUME_DOWN = {108, 27};
constexpr PIXPOINT SELECT_UP = {66, 184}, SELECT_DOWN = {46, 184};
constexpr PIXPOINT STORE = {173, 31};
constexpr PIXPOINT WHOLE_UP_AREA = {196, 200}, WHOLE_DOWN_AREA = {136, 200};
constexpr PIXPOINT FRACTION_UP_AREA = {176, 200}, FRACTION_DOWN_AREA = {156, 200};

// Chain order: face, volume, selector, outer knob, inner knob, display.
enum Element { VOLUME = 1, SELECTOR = 2, OUTER = 3, INNER = 4, DISPLAY = 5 };

// Copies the panel's log of sent events as (event_id, value) pairs in sending order, so one
// expectation checks the count, order and values together.
Events events_of(const Panel& panel) {
    Events events;
    for (const auto& event : panel.events().sent()) events.emplace_back(event.event_id, event.value);
    return events;
}

struct ComRadio : ::testing::Test {
    TestPanel test;
    GaugeInstance* gauge = nullptr;

    // Loading installs the module, which already sends SET 0x1800 (see the install test). The
    // frame lets the element callbacks set the starting angles and display, and the log is then
    // cleared so each test sees only its own events.
    void SetUp() override {
        gauge = &test.panel.load_gauge(module_path("QT.COM-002"));
        test.run_frame();
        test.panel.events().clear_sent();
    }
    // A click delivered through the host; returns the events it sent.
    Events click(PIXPOINT at, int times = 1) {
        // Clearing first keeps only this click's events in the result. Each press and release is
        // one click, and the press fails the test if the point hits no mouse area. Events are
        // performed as the mouse function returns, so the frame after the loop refreshes the
        // angles and the display.
        test.panel.events().clear_sent();
        for (int i = 0; i < times; ++i) {
            EXPECT_TRUE(test.panel.mouse().press(*gauge, at)) << at.x << "," << at.y;
            test.panel.mouse().release();
        }
        test.run_frame();
        return events_of(test.panel);
    }
    // Reads the COM frequency variable straight from the aircraft, not through the gauge; the
    // display cases show its layout, 0x1800 for 118.00 and 0x3695 for 136.95.
    uint32_t simulator_word() { return test.aircraft.read(0x17).d; }
    void tune_simulator(uint32_t word) {
        // The frame makes the display callback read the new word, so display() matches it right
        // after.
        test.aircraft.set_word(0x17, word);
        test.run_frame();
    }
    // The Element value is the index in the chain, so VOLUME is 1 because the face is 0.
    double angle(Element element) { return gauge->chain().elements().at(element).angle; }
    std::string display() {
        return reinterpret_cast<ELEMENT_STRING*>(gauge->chain().elements().at(DISPLAY).record)->string;
    }
};

// With recording on before the load, the list holds the host's whole install sequence. The tuning
// SET comes after mouse_list_register and before initialize_var, with no lookup_var, so it reads
// nothing from the simulator: the aircraft starts on 0x2500, yet install tunes it to the built-in
// 0x1800.
TEST(ComRadioInstall, TunesTheSimulatorAfterRegisteringAndBindsBeforeInitializing) {
    TestPanel test;
    test.aircraft.set_word(0x17, 0x2500);
    test.panel.record_calls(true);
    test.panel.load_gauge(module_path("QT.COM-002"));
    std::vector<std::string> operations;
    for (const auto& call : test.panel.recorder().calls()) operations.push_back(call.operation);
    EXPECT_EQ(operations, (std::vector<std::string>{"element_list_query", "element_list_install",
                                                    "mouse_list_install", "mouse_list_register",
                                                    "trigger_key_event", "initialize_var",
                                                    "element_list_initialize"}));
    // Index 5 is the initialize_var call in the list above; its second argument is 0x17, the
    // variable that simulator_word reads.
    EXPECT_EQ(test.panel.recorder().calls().at(5).args[1], 0x17u) << "the COM frequency variable";
    EXPECT_EQ(events_of(test.panel), (Events{{SET, 0x1800}}));
    EXPECT_EQ(test.aircraft.read(0x17).d, 0x1800u);
}

// The starting points of the steps traced by later tests: the inner knob turns 18 degrees a step
// from -135, the outer 19 degrees a step from 0, the selector -30 degrees a position from -45 on
// A, and volume 30 degrees a click between 90 and 360.
TEST_F(ComRadio, LoadsWithItsKnobsAtTheirStartingAngles) {
    EXPECT_DOUBLE_EQ(angle(VOLUME), 90) << "mark at 6 o'clock";
    EXPECT_DOUBLE_EQ(angle(SELECTOR), -45) << "on A";
    EXPECT_DOUBLE_EQ(angle(OUTER), 0) << "dot at 12 o'clock";
    EXPECT_DOUBLE_EQ(angle(INNER), -135);
    EXPECT_EQ(display(), "118.00");
}

// 0x59000 still shows 990.00, while 0x5A000 and the all-ones word show dashes.
TEST_F(ComRadio, DisplayShowsTheSimulatorsFrequency) {
    struct Case {
        uint32_t word;
        const char* text;
    } cases[] = {
        {0x1800, "118.00"}, {0x3695, "136.95"}, {0xA000, "200.00"},
        {0x59000, "990.00"}, {0x5A000, "---.--"}, {0xFFFFFFFF, "---.--"},
    };
    for (const auto& c : cases) {
        tune_simulator(c.word);
        EXPECT_EQ(display(), c.text) << std::hex << "word 0x" << c.word;
    }
}

// The display's callback hands back its source variable's value: eight bytes that are no
// number, or infinite, leave the value it gave last (7 here).
TEST_F(ComRadio, TheDisplayGivesAFiniteValueWhateverItsSourceHolds) {
    // The callback is called directly on a copy of the record's source variable, so the chain's
    // own variable is not changed.
    auto* display = reinterpret_cast<ELEMENT_STRING*>(gauge->chain().elements().at(DISPLAY).record);
    for (const WorstValue& worst : WORST_VALUES) {
        MODULE_VAR source = display->source_var[0];
        // Priming with 7.0 before every worst value keeps each case independent of the previous
        // one.
        source.var_value.n = 7.0;
        display->source_fn(&source);
        source.var_value.n = worst.value;
        const double value = display->source_fn(&source);
        // Finite worst values may come back as they are; only non-finite ones are pinned to the
        // held 7.
        EXPECT_TRUE(std::isfinite(value)) << worst.name;
        if (!std::isfinite(worst.value)) {
            EXPECT_EQ(value, 7.0) << worst.name;
        }
    }
}

// Rows run in order on one fixture, each starting where the last ended. The memories start at
// 0x2070, 0x1835, 0x2210 and 0x1930, and each position down turns the selector 30 degrees, from
// -45 on A to -165 on 4.
TEST_F(ComRadio, SelectorRecallsTheMemoriesAndSendsNothingOnA) {
    struct Step {
        PIXPOINT at;
        Events sent;
        double angle;
        uint32_t simulator;
    } steps[] = {
        {SELECT_DOWN, {{SET, 0x2070}}, -75, 0x2070},   // A to the memory labelled 1
        {SELECT_DOWN, {{SET, 0x1835}}, -105, 0x1835},  // 2
        {SELECT_DOWN, {{SET, 0x2210}}, -135, 0x2210},  // 3
        {SELECT_DOWN, {{SET, 0x1930}}, -165, 0x1930},  // 4
        {SELECT_DOWN, {{SET, 0x1930}}, -165, 0x1930},  // at the stop: sent again
        {SELECT_UP, {{SET, 0x2210}}, -135, 0x2210},
        {SELECT_UP, {{SET, 0x1835}}, -105, 0x1835},
        {SELECT_UP, {{SET, 0x2070}}, -75, 0x2070},
        {SELECT_UP, {}, -45, 0x2070},                  // onto A: the simulator keeps 120.70
        {SELECT_UP, {}, -45, 0x2070},                  // at A: nothing
    };
    int index = 0;
    for (const auto& step : steps) {
        // Labels any failure with its row index.
        SCOPED_TRACE(testing::Message() << "step " << index++);
        EXPECT_EQ(click(step.at), step.sent);
        EXPECT_DOUBLE_EQ(angle(SELECTOR), step.angle);
        EXPECT_EQ(simulator_word(), step.simulator);
    }
}

TEST_F(ComRadio, StoreKeepsTheSimulatorsFrequencyOnAMemoryOnly) {
    tune_simulator(0x2150);
    // At A, STORE sends nothing, and the recall on the next line shows memory 1 still holds
    // 0x2070; that recall also leaves the selector on 1, so the next SELECT_DOWN reaches 2.
    EXPECT_EQ(click(STORE), Events{}) << "STORE at A does nothing";
    EXPECT_EQ(click(SELECT_DOWN), (Events{{SET, 0x2070}})) << "memory 1 unchanged";

    click(SELECT_DOWN);  // position 2
    tune_simulator(0x2150);
    // STORE on a memory sends the simulator's word back as SET; stepping to 3 and back shows that
    // 0x2150 now comes from memory 2, not from the simulator.
    EXPECT_EQ(click(STORE), (Events{{SET, 0x2150}}));
    click(SELECT_DOWN);
    EXPECT_EQ(simulator_word(), 0x2210u);
    EXPECT_EQ(click(SELECT_UP), (Events{{SET, 0x2150}})) << "back on 2 recalls what was stored";
    EXPECT_EQ(display(), "121.50");
}

// Each row retunes the simulator first, so the rows are independent. The simulator's fraction
// event wraps within the MHz: from 0x1895, FRACTION_UP alone would give 0x1800, and the WHOLE_UP
// sent because the read-back still shows .95 lifts it to 0x1900. From 0x1805 the read-back shows
// .05, so no borrow follows. The band wraps as well: 136.95 up gives 118.00, and 118.50 whole down
// gives 136.50.
TEST_F(ComRadio, TuningCarriesAndBorrowsAtTheMegahertz) {
    struct Case {
        uint32_t before;
        PIXPOINT at;
        Events sent;
        uint32_t after;
    } cases[] = {
        {0x1895, FRACTION_UP_AREA, {{FRACTION_UP, 0}, {WHOLE_UP, 0}}, 0x1900},
        {0x1900, FRACTION_DOWN_AREA, {{FRACTION_DOWN, 0}, {WHOLE_DOWN, 0}}, 0x1895},
        {0x1890, FRACTION_UP_AREA, {{FRACTION_UP, 0}}, 0x1895},
        {0x1900, FRACTION_UP_AREA, {{FRACTION_UP, 0}}, 0x1905},
        {0x1895, FRACTION_DOWN_AREA, {{FRACTION_DOWN, 0}}, 0x1890},
        {0x1805, FRACTION_DOWN_AREA, {{FRACTION_DOWN, 0}}, 0x1800},
        {0x3695, FRACTION_UP_AREA, {{FRACTION_UP, 0}, {WHOLE_UP, 0}}, 0x1800},       // top of the band
        {0x1800, FRACTION_DOWN_AREA, {{FRACTION_DOWN, 0}, {WHOLE_DOWN, 0}}, 0x3695}, // bottom of the band
        {0x1850, WHOLE_UP_AREA, {{WHOLE_UP, 0}}, 0x1950},
        {0x1850, WHOLE_DOWN_AREA, {{WHOLE_DOWN, 0}}, 0x3650},
    };
    for (const auto& c : cases) {
        tune_simulator(c.before);
        EXPECT_EQ(click(c.at), c.sent) << std::hex << "from 0x" << c.before;
        EXPECT_EQ(simulator_word(), c.after) << std::hex << "from 0x" << c.before;
    }
}

// The carry works only because the read-back inside the mouse function still shows the
// frequency from before the step: the host performs events once the function returns.
TEST_F(ComRadio, HostPerformsEventsOnlyAfterTheMouseFunctionReturns) {
    // No frame runs after the release, so the final word shows that both events were performed
    // once the mouse function returned; the lookup_var between the two sends is the read-back that
    // still saw 0x1895.
    tune_simulator(0x1895);
    test.panel.record_calls(true);
    test.panel.mouse().press(*gauge, FRACTION_UP_AREA);
    test.panel.mouse().release();
    std::vector<std::string> operations;
    for (const auto& call : test.panel.recorder().calls()) operations.push_back(call.operation);
    EXPECT_EQ(operations, (std::vector<std::string>{"trigger_key_event", "lookup_var", "trigger_key_event"}))
        << "the frequency is read after the fraction event was sent";
    EXPECT_EQ(simulator_word(), 0x1900u) << "both events performed, after the read";
}

TEST_F(ComRadio, HoldingTheInnerKnobTurnsItAFullTurnAndTheOuterKnobOneStep) {
    test.panel.events().clear_sent();
    // The press is held without a release; the area's repeat flag has the host call the mouse
    // function again on later frames, and the loop stops at 20 FRACTION_UP events or after 100
    // frames. Twenty steps of 18 degrees make one full inner turn.
    test.panel.mouse().press(*gauge, FRACTION_UP_AREA);
    auto steps = [&] {
        int count = 0;
        for (const auto& event : test.panel.events().sent()) count += event.event_id == FRACTION_UP;
        return count;
    };
    for (int frame = 0; frame < 100 && steps() < 20; ++frame) test.run_frame();
    test.panel.mouse().release();
    test.run_frame();
    ASSERT_EQ(steps(), 20);
    EXPECT_DOUBLE_EQ(angle(INNER), -135) << "back where it started";
    // The inner knob's own index wrapped from 19 to 0 on the twentieth step and carried one outer
    // step of 19 degrees. This carry is separate from the simulator's carry at .95; the two
    // coincide here only because both start at .00.
    EXPECT_DOUBLE_EQ(angle(OUTER), 19);
    EXPECT_EQ(simulator_word(), 0x1900u) << "twenty steps of 0.05 MHz with one carry";

    // Twenty-one steps down from index 0 borrow twice, at the first step and at the twenty-first,
    // so the outer index goes from 1 to 18 (342 degrees) and the inner index to 19, which is -135
    // + 19 × 18 = 207.
    click(FRACTION_DOWN_AREA, 21);
    EXPECT_DOUBLE_EQ(angle(INNER), 207) << "one step before the start";
    EXPECT_DOUBLE_EQ(angle(OUTER), 342) << "the outer knob turned back past 0";
}

TEST_F(ComRadio, NineteenWholeStepsTurnTheOuterKnobOnce) {
    // Outer positions 0 to 18 are 19 degrees apart: eighteen steps give 18 × 19 = 342, the
    // nineteenth wraps to 0, and one step down wraps back.
    click(WHOLE_UP_AREA, 18);
    EXPECT_DOUBLE_EQ(angle(OUTER), 342);
    click(WHOLE_UP_AREA);
    EXPECT_DOUBLE_EQ(angle(OUTER), 0);
    click(WHOLE_DOWN_AREA);
    EXPECT_DOUBLE_EQ(angle(OUTER), 342);
}

TEST_F(ComRadio, VolumeStopsAtItsEndsAndTheSwitchChangesNothing) {
    struct Case {
        PIXPOINT at;
        int clicks;
        double angle;
    } cases[] = {{VOLUME_UP, 3, 180}, {VOLUME_UP, 10, 360}, {VOLUME_DOWN, 1, 330}, {VOLUME_DOWN, 12, 90}};
    // Each row carries on from the previous one: from 90, three clicks give 180 at 30 degrees a
    // click, ten more stop at 360 instead of 480, one down gives 330, and twelve down stop at 90
    // instead of -30.
    for (const auto& c : cases) {
        EXPECT_EQ(click(c.at, c.clicks), Events{}) << "volume sends nothing";
        EXPECT_DOUBLE_EQ(angle(VOLUME), c.angle);
    }

    // The hit test shows a hand cursor over the switch area, and the click there sends nothing,
    // moves no knob and leaves the simulator on 0x1800.
    EXPECT_EQ(gauge->mouse().hit(SWITCH)->record->cursor, CURSOR_HAND);
    const double before[] = {angle(VOLUME), angle(SELECTOR), angle(OUTER), angle(INNER)};
    EXPECT_EQ(click(SWITCH), Events{});
    const double after[] = {angle(VOLUME), angle(SELECTOR), angle(OUTER), angle(INNER)};
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(after[i], before[i]) << "knob " << i + 1;
    EXPECT_EQ(simulator_word(), 0x1800u);
}

TEST_F(ComRadio, ReinstallTunesBackToTheLastRecalledOrStoredFrequency) {
    // Reinstall sends the last recalled frequency, 120.70, not the 120.80 that the fraction steps
    // tuned to.
    click(SELECT_DOWN);                   // recalls 120.70
    click(FRACTION_UP_AREA, 2);           // tuned on to 120.80
    test.panel.events().clear_sent();
    test.panel.reinstall(*gauge);
    EXPECT_EQ(events_of(test.panel), (Events{{SET, 0x2070}}));
    EXPECT_EQ(simulator_word(), 0x2070u);

    tune_simulator(0x2250);
    click(STORE);                         // memory 1 becomes 122.50
    click(SELECT_DOWN);
    // After the STORE and another recall, reinstall sends that recall, 0x1835 from memory 2; the
    // selector angle and the new contents of memory 1 both survive it.
    test.panel.reinstall(*gauge);
    EXPECT_EQ(simulator_word(), 0x1835u) << "the last recall";
    test.run_frame();
    EXPECT_DOUBLE_EQ(angle(SELECTOR), -105) << "the selector stays where it was";
    EXPECT_EQ(click(SELECT_UP), (Events{{SET, 0x2250}})) << "the stored memory outlived the reinstall";
}

TEST(ComRadioModule, EveryLoadStartsFromTheBuiltInState) {
    // Each pass builds a fresh panel and loads the module anew. The press at the end changes the
    // module-wide radio state, yet the next pass still sees SET 0x1800 and the selector on A, so
    // nothing from an earlier load may carry over.
    for (int load = 0; load < 2; ++load) {
        TestPanel test;
        GaugeInstance& gauge = test.panel.load_gauge(module_path("QT.COM-002"));
        EXPECT_EQ(events_of(test.panel), (Events{{SET, 0x1800}})) << "load " << load;
        test.run_frame();
        EXPECT_DOUBLE_EQ(gauge.chain().elements().at(SELECTOR).angle, -45) << "load " << load;
        test.panel.mouse().press(gauge, SELECT_DOWN);  // changes the state before the module unloads
        test.panel.mouse().release();
    }
}

}  // namespace
