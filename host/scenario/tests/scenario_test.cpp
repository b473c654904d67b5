// Scenario files: times, every command read into its values, errors that name file and
// line, and which commands run frames.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "host/scenario/scenario.h"
#include "host/sim/thermal_climb.h"

namespace {

using namespace scenario;

template <typename Setting>
const Setting& flight_setting_of(const Step& step) {
    return std::get<Setting>(std::get<FlightSetting>(step.command));
}

TEST(ScenarioTime, Forms) {
    struct Case {
        const char* text;
        std::optional<int64_t> ms;
    } cases[] = {
        {"90", 90000}, {"2.5", 2500}, {"1:30", 90000}, {"1:00:00", 3600000}, {"0:05.5", 5500}, {"25:00", 1500000},
        {"", std::nullopt}, {"1:60", std::nullopt}, {"1::0", std::nullopt}, {"-5", std::nullopt},
        {"1:2:3:4", std::nullopt}, {"5m", std::nullopt}, {"1.5:00", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(parse_time_ms(c.text), c.ms) << '"' << c.text << '"';
}

TEST(ScenarioParse, ChoosesThePilot) {
    const Scenario s = parse("pilot instrument\npilot reckoning\npilot off\n", "x.txt");
    ASSERT_EQ(s.steps.size(), 3u);
    EXPECT_EQ(flight_setting_of<ChoosePilot>(s.steps[0]).kind, PilotKind::Instrument);
    EXPECT_EQ(flight_setting_of<ChoosePilot>(s.steps[1]).kind, PilotKind::Reckoning);
    EXPECT_FALSE(flight_setting_of<PilotSwitch>(s.steps[2]).on);
}

TEST(ScenarioParse, AThermalByItsClimbIsTheThermalThatGivesIt) {
    const Scenario s = parse("thermal 1 -2 climb 2.2 2000\n", "x.txt");
    ASSERT_EQ(s.steps.size(), 1u);
    const Thermal& thermal = flight_setting_of<AddThermal>(s.steps[0]).thermal;
    EXPECT_EQ(thermal.centre_m.east, 1000);
    EXPECT_EQ(thermal.centre_m.north, -2000);
    const ThermalClimb climb = thermal_climb(thermal.convective_velocity_ms, thermal.mixing_height_m);
    EXPECT_NEAR(climb.best_climb_ms, 2.2, 0.02);
    EXPECT_NEAR(climb.top_m, 2000, 10);
}

TEST(ScenarioParse, ReadsEveryCommandsValues) {
    const Scenario s = parse(
        "# a flight\n"
        "panel ../panels/glider.cfg\n"
        "\n"
        "wind 270 15   # from the west\n"
        "thermal 0.5 -2 3.5 2200\n"
        "sink balanced 400\n"
        "glider 0 1 950 10 100\n"
        "nav invalid\n"
        "set 0x14F 2\n"
        "click QT.T-KOR 105 40 15\n"
        "snapshot first-climb on climb\n"
        "run 1:00:00 until arrived\n"
        "failure 12 off\n"
        "cloudbase 1800\n",
        "x.txt");
    ASSERT_EQ(s.steps.size(), 12u);
    EXPECT_EQ(s.steps[0].line, 2);
    EXPECT_EQ(std::get<PanelFile>(s.steps[0].command).path, "../panels/glider.cfg");
    EXPECT_EQ(s.steps[1].line, 4);
    EXPECT_EQ(flight_setting_of<SetWind>(s.steps[1]).wind.from_deg, 270);
    const Thermal& t = flight_setting_of<AddThermal>(s.steps[2]).thermal;
    EXPECT_EQ(t.centre_m.east, 500);
    EXPECT_EQ(t.centre_m.north, -2000);
    EXPECT_EQ(t.convective_velocity_ms, 3.5);
    EXPECT_EQ(t.mixing_height_m, 2200);
    EXPECT_EQ(flight_setting_of<BalancedSink>(s.steps[3]).area_km2, 400);
    EXPECT_EQ(flight_setting_of<PlaceGlider>(s.steps[4]).position_m.north, 1000);
    EXPECT_EQ(flight_setting_of<Navigation>(s.steps[5]).mode, NavigationMode::Invalid);
    EXPECT_EQ(std::get<SetToken>(s.steps[6].command).token, 0x14Fu);
    const Click& click = std::get<Click>(s.steps[7].command);
    EXPECT_EQ(click.gauge, "QT.T-KOR");
    EXPECT_EQ(click.times, 15);
    EXPECT_EQ(std::get<Snapshot>(s.steps[8].command).on, PilotPhase::Climb);
    EXPECT_TRUE(std::get<Snapshot>(s.steps[8].command).captioned);
    const Snapshot picture = std::get<Snapshot>(parse("picture face on arrived\n", "p.txt").steps[0].command);
    EXPECT_EQ(picture.name, "face");
    EXPECT_EQ(picture.on, PilotPhase::Arrived);
    EXPECT_FALSE(picture.captioned);
    EXPECT_EQ(std::get<RunFor>(s.steps[9].command).duration_ms, 3600000);
    EXPECT_EQ(std::get<RunFor>(s.steps[9].command).until, PilotPhase::Arrived);
    EXPECT_EQ(std::get<Failure>(s.steps[10].command).key, 12u);
    EXPECT_FALSE(std::get<Failure>(s.steps[10].command).active);
    EXPECT_EQ(flight_setting_of<CloudBase>(s.steps[11]).altitude_m, 1800);
}

TEST(ScenarioParse, AreasByNameAndGaugeNamesInQuotes) {
    const Scenario s = parse(
        "click \"Corvantis T-KOR\" GO\n"
        "click QT.T-KOR up 15   # \"a comment\"\n"
        "press QT.COM-002 outer_up\n"
        "press \"Corvantis T-KOR\" 103 277\n"
        "reinstall \"Corvantis T-KOR\"\n",
        "x.txt");
    ASSERT_EQ(s.steps.size(), 5u);
    const Click& go = std::get<Click>(s.steps[0].command);
    EXPECT_EQ(go.gauge, "Corvantis T-KOR");
    EXPECT_EQ(go.area, "GO");
    EXPECT_EQ(go.times, 1);
    EXPECT_EQ(std::get<Click>(s.steps[1].command).area, "up");
    EXPECT_EQ(std::get<Click>(s.steps[1].command).times, 15);
    EXPECT_EQ(std::get<Press>(s.steps[2].command).area, "outer_up");
    const Press& at = std::get<Press>(s.steps[3].command);
    EXPECT_EQ(at.area, "");
    EXPECT_EQ(at.x, 103);
    EXPECT_EQ(std::get<Reinstall>(s.steps[4].command).gauge, "Corvantis T-KOR");
}

TEST(ScenarioParse, AGlidersNameMayHoldBlanksAndTheBallastEndsTheLine) {
    const Scenario s = parse("polar LS-8 (18m) ballast 100\npolar ASK-21\npolar my.plr ballast 0\n", "x.txt");
    ASSERT_EQ(s.steps.size(), 3u);
    EXPECT_EQ(std::get<ChooseGlider>(s.steps[0].command).glider, "LS-8 (18m)");
    EXPECT_EQ(std::get<ChooseGlider>(s.steps[0].command).ballast_l, 100);
    EXPECT_EQ(std::get<ChooseGlider>(s.steps[1].command).glider, "ASK-21");
    EXPECT_EQ(std::get<ChooseGlider>(s.steps[1].command).ballast_l, 0);
    EXPECT_EQ(std::get<ChooseGlider>(s.steps[2].command).glider, "my.plr");
}

// A polar test is the pilot off and, at each airspeed, the controls held and a run long
// enough to settle and glide, all on the test's line.
TEST(ScenarioParse, APolarTestIsGlidesInARow) {
    const Scenario s = parse("\npolartest 80 54kt glide 60\npolartest 120\n", "x.txt");
    ASSERT_EQ(s.steps.size(), 8u);
    EXPECT_FALSE(flight_setting_of<PilotSwitch>(s.steps[0]).on);
    EXPECT_EQ(flight_setting_of<Controls>(s.steps[1]).airspeed_kmh, 80);
    EXPECT_EQ(flight_setting_of<Controls>(s.steps[1]).bank_deg, 0);
    EXPECT_EQ(std::get<RunFor>(s.steps[2].command).duration_ms, 80000);
    EXPECT_NEAR(flight_setting_of<Controls>(s.steps[3]).airspeed_kmh, 100, 0.01);
    EXPECT_EQ(std::get<RunFor>(s.steps[4].command).duration_ms, 80000);
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(s.steps[i].line, 2);
    EXPECT_EQ(std::get<RunFor>(s.steps[7].command).duration_ms, (POLAR_TEST_SETTLE_S + POLAR_TEST_GLIDE_S) * 1000);
    EXPECT_EQ(s.steps[7].line, 3);
}

TEST(ScenarioParse, ErrorsNameTheLineAndTheFault) {
    struct Case {
        std::string_view text;
        const char* message;
    } cases[] = {
        {"fly 3", "f.txt:1: unknown command \"fly\""},
        {"click \"Corvantis T-KOR GO", "f.txt:1: a quote without its end"},
        {"click Corvantis T-KOR 105 40", "f.txt:1: click takes a gauge (in quotes when its name has spaces)"},
        {"press QT.T-KOR GO 3", "f.txt:1: press takes a gauge (in quotes when its name has spaces) and an area's name"},
        {"\n\nwind 270", "f.txt:3: wind takes the direction"},
        {"wind 270 fast", "f.txt:1: the wind's speed must be a number, not \"fast\""},
        {"wind 400 10", "f.txt:1: the wind's direction must lie from 0 to 360, not 400"},
        {"run five", "f.txt:1: \"five\" is no time"},
        {"run 1:75", "f.txt:1: \"1:75\" is no time"},
        {"run 10 until landing", "f.txt:1: \"landing\" is no moment of the flight"},
        {"run 10 after arrived", "f.txt:1: run: expected \"until MOMENT\""},
        {"pilot maybe", "f.txt:1: pilot is on, off, instrument or reckoning, not \"maybe\""},
        {"pilot instrumnet", "f.txt:1: pilot is on, off, instrument or reckoning, not \"instrumnet\""},
        {"glider 0 0 3280fl 0 100", "f.txt:1: the altitude takes the units m and ft, not \"3280fl\""},
        {"controls 54kn 0", "f.txt:1: the airspeed takes the units kmh (or km/h), kt and m/s, not \"54kn\""},
        {"controls 200kt 0", "f.txt:1: the airspeed must lie from 50 to 280 km/h, not 200kt (370.4 km/h)"},
        {"pilot instrument off", "f.txt:1: pilot takes on, off, instrument or reckoning"},
        {"set 0xZZ 1", "f.txt:1: the token must be a number"},
        {"click QT.T-KOR 10.5 3", "f.txt:1: x must be a whole number"},
        {"click QT.T-KOR 10 3 0", "f.txt:1: the number of clicks must lie from 1 to 100000"},
        {"snapshot ../escape", "f.txt:1: a snapshot's name becomes a file name"},
        {"release now", "f.txt:1: release takes nothing"},
        {"sink balanced", "f.txt:1: sink takes \"balanced\" and an area"},
        {"thermal 0 0 nan 2000", "f.txt:1: the convective velocity [m/s] must be a number"},
        {"thermal 0 0 climb 2", "f.txt:1: thermal takes east and north [km], \"climb\", the best climb"},
        {"thermal 0 0 climb 9 300", "f.txt:1: no thermal gives a best climb of 9 m/s that ends at 300 m above ground"},
        {"thermal 0 0 climb 2 9000", "f.txt:1: the top of the climb [m above ground] must lie from 200 to 5000"},
        {"run 1e300", "f.txt:1: \"1e300\" is no time"},  // past the 64-bit milliseconds
        {"at 1000:00:01", "f.txt:1: \"1000:00:01\" is no time"},
        {"thermal 0 1001 3 2000", "f.txt:1: north [km] must lie from -1000 to 1000"},
        {"goal -1e9 0 0", "f.txt:1: east [km] must lie from -1000 to 1000"},
        {"clock 24:00:00", "f.txt:1: \"24:00:00\" is no time of day"},
        {"clock 12:00:00.5", "f.txt:1: \"12:00:00.5\" is no time of day"},
        {std::string_view("click QT.T-\0KOR 1 1", 19), "f.txt:1: the gauge's name holds a control character"},
        {"reinstall QT\x01X", "f.txt:1: the gauge's name holds a control character"},
        {"fly\x07 3", "f.txt:1: unknown command \"fly\\x07\""},
        {"polar", "f.txt:1: polar takes a glider of the library or a polar file"},
        {"polar LS-4 ballast lots", "f.txt:1: the water ballast [l] must be a number"},
        {std::string_view("polar QT\0\0\xff", 11), "f.txt:1: the glider's name holds a control character"},
        {"polar LS-4 ballast 2000", "f.txt:1: the water ballast [l] must lie from 0 to 1000"},
        {"origin 91 0", "f.txt:1: origin: latitude 91 is not within -90..90"},
        {"origin 52 181", "f.txt:1: origin: longitude 181 is not within -180..180"},
        {"origin 52 nan", "f.txt:1: the longitude must be a number"},
        {"origin 52", "f.txt:1: origin takes a latitude and a longitude"},
        {"date 2026-02-30", "f.txt:1: 2026-02-30 is no day of the calendar"},
        {"date 2026-6-21", "f.txt:1: \"2026-6-21\" is no date: YYYY-MM-DD"},
        {"date 2026-06-21T12", "f.txt:1: \"2026-06-21T12\" is no date: YYYY-MM-DD"},
        {"date 21-06-2026", "f.txt:1: \"21-06-2026\" is no date: YYYY-MM-DD"},
        {"pilotname", "f.txt:1: pilotname takes the pilot's name"},
        {"gliderid PH 1234", "f.txt:1: gliderid takes the glider's registration"},
        {"pilotname Anna \x01", "f.txt:1: the pilot's name holds a control character"},
        {"polartest", "f.txt:1: polartest takes the airspeeds to glide at [km/h]"},
        {"polartest glide 40", "f.txt:1: polartest takes the airspeeds to glide at [km/h]"},
        {"polartest 80 fast", "f.txt:1: the airspeed must be a number, not \"fast\""},
        {"polartest 80 100 glide 10", "f.txt:1: the glide [s] must lie from 20 to 3600, not 10"},
        {"task club.cup", "f.txt:1: task takes a .cup file (beside the scenario) and the name of one of its tasks"},
        {"task nowhere.cup Round", "f.txt:1: nowhere.cup: "},
        {"turnpoint 0 5", "f.txt:1: turnpoint takes east and north [km], an elevation [m]"},
        {"turnpoint 0 5 100 5", "f.txt:1: the radius must lie from 10 to 50000"},
    };
    for (const auto& c : cases) {
        try {
            parse(c.text, "f.txt");
            ADD_FAILURE() << "no error for \"" << c.text << '"';
        } catch (const ScenarioError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what() << "\n  expected: " << c.message;
        }
    }
}

// A task from a .cup file beside the scenario: its points, or the file's word on what is wrong.
TEST(ScenarioParse, TaskFromACupFile) {
    const std::string cup = std::string(EARTH_SCENARIOS_DIR) + "/task.cup";
    const Scenario s = parse("task " + cup + " Three points\nturnpoint 0 5 100\n", "f.txt");
    const auto& task = std::get<flight_setting::FlyTask>(std::get<FlightSetting>(s.steps[0].command)).task;
    EXPECT_EQ(task.points.size(), 4u);
    EXPECT_EQ(task.points[1].zone.radius_m, 1000.0);  // its ObsZone line
    EXPECT_EQ(std::get<flight_setting::AddTurnpoint>(std::get<FlightSetting>(s.steps[1].command)).radius_m, DEFAULT_ZONE_RADIUS_M);
    try {
        parse("task " + cup + " Four points", "f.txt");
        ADD_FAILURE() << "no error";
    } catch (const ScenarioError& e) {
        EXPECT_EQ(std::string(e.what()), "f.txt:1: " + cup + " holds no task \"Four points\"");
    }
}

// A pilot's units where a pilot thinks in them; a bare number is in km/h or m.
TEST(ScenarioParse, SpeedsAndHeightsWithTheirUnits) {
    const Scenario s = parse("glider 0 0 3280ft 0 54kt\ncontrols 100kmh 0\nwind 270 10m/s\nground 1000m\n"
                             "cloudbase 1500\ncontrols 100km/h 0\n",
                             "x.txt");
    ASSERT_EQ(s.steps.size(), 6u);
    const auto setting = [&](size_t i) { return std::get<FlightSetting>(s.steps[i].command); };
    const auto place = std::get<flight_setting::PlaceGlider>(setting(0));
    EXPECT_NEAR(place.altitude_m, 999.744, 1e-9);
    EXPECT_NEAR(place.airspeed_kmh, 100.008, 1e-9);
    EXPECT_EQ(std::get<flight_setting::Controls>(setting(1)).airspeed_kmh, 100.0);
    EXPECT_NEAR(std::get<flight_setting::SetWind>(setting(2)).wind.speed_kmh, 36.0, 1e-9);
    EXPECT_EQ(std::get<flight_setting::GroundElevation>(setting(3)).metres, 1000.0);
    EXPECT_EQ(std::get<flight_setting::CloudBase>(setting(4)).altitude_m, 1500.0);
    EXPECT_EQ(std::get<flight_setting::Controls>(setting(5)).airspeed_kmh, 100.0);
}

TEST(ScenarioParse, ReadsWhereWhenAndWhoTheLogNames) {
    const Scenario s = parse("origin -34.6037 -58.95\ndate 2028-02-29\npilotname Anna  de Vries\ngliderid PH-1234\n", "x.txt");
    ASSERT_EQ(s.steps.size(), 4u);
    EXPECT_EQ(flight_setting_of<Origin>(s.steps[0]).position.latitude_deg, -34.6037);
    EXPECT_EQ(flight_setting_of<Origin>(s.steps[0]).position.longitude_deg, -58.95);
    const flightdata::UtcDate date = flight_setting_of<StartDate>(s.steps[1]).date;
    EXPECT_EQ(iso_date_text(date), "2028-02-29");
    EXPECT_EQ(flight_setting_of<PilotName>(s.steps[2]).name, "Anna de Vries");
    EXPECT_EQ(flight_setting_of<GliderId>(s.steps[3]).id, "PH-1234");
}

TEST(ScenarioParse, ReadsTheClockReinstallAndTokensNoNumberHolds) {
    const Scenario s = parse("\xEF\xBB\xBF" "clock 23:59:50\nreinstall QT.COM-002\nset 0x3D nan\nset 0x3D inf\nset 0x41 -inf\n", "x.txt");
    ASSERT_EQ(s.steps.size(), 5u);
    EXPECT_EQ(std::get<SetClock>(s.steps[0].command).seconds_of_day, 86390) << "after a byte-order mark";
    EXPECT_EQ(std::get<Reinstall>(s.steps[1].command).gauge, "QT.COM-002");
    EXPECT_TRUE(std::isnan(std::get<SetToken>(s.steps[2].command).value));
    EXPECT_EQ(std::get<SetToken>(s.steps[3].command).value, INFINITY);
    EXPECT_EQ(std::get<SetToken>(s.steps[4].command).value, -INFINITY);
}

TEST(ScenarioParse, EveryLineThatCannotBeReadIsListedAndTheRestKept) {
    try {
        parse("wind 0 fast\nground 150\nrun soon\ngoal 0 5 150\nfly\n", "f.txt");
        FAIL() << "no error";
    } catch (const ScenarioError& e) {
        EXPECT_EQ(e.problems.size(), 3u) << e.what();
        EXPECT_EQ(e.problems.at(0).line, 1);
        EXPECT_EQ(e.problems.at(1).line, 3);
        EXPECT_EQ(e.problems.at(2).line, 5);
        EXPECT_EQ(message(e.problems.at(2)), "f.txt:5: unknown command \"fly\"");
        ASSERT_TRUE(e.readable);
        EXPECT_EQ(e.readable->steps.size(), 2u) << "the ground and the goal";
    }
    // A file's name may hold colons of its own.
    const auto ordered = in_line_order({{"a:1.txt", 7, "a"}, {"a:1.txt", 0, "whole"}, {"a:1.txt", 2, "b"}},
                                       {{"a:1.txt", 5, "c"}});
    std::vector<std::string> messages;
    for (const Problem& problem : ordered) messages.push_back(message(problem));
    EXPECT_EQ(messages, (std::vector<std::string>{"a:1.txt:2: b", "a:1.txt:5: c", "a:1.txt:7: a", "a:1.txt: whole"}));
}

TEST(ScenarioParse, AFileThatCannotBeReadIsNamed) {
    try {
        read("/nonexistent/flight.txt");
        FAIL();
    } catch (const ScenarioError& e) {
        EXPECT_EQ(std::string(e.what()), "/nonexistent/flight.txt: cannot be read");
    }
}

TEST(ScenarioCommands, OnlyClicksRunsAndAtsTakeFrames) {
    const Scenario s = parse("click QT.T-KOR 1 2\nrun 5\nat 10\npress QT.T-KOR 1 2\nsnapshot x\nwind 0 5\n", "f.txt");
    std::vector<bool> frames;
    for (const Step& step : s.steps) frames.push_back(takes_frames(step.command));
    EXPECT_EQ(frames, (std::vector<bool>{true, true, true, false, false, false}));
}

}  // namespace
