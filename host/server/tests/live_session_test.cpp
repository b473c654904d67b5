// The live session flying a scenario: its panel, its flight and what it does to the panel
// come as its time comes, so the flight computer starts as the scenario sets it up; a
// scenario that cannot be flown is refused with every problem before a frame.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "host/scenario/scenario.h"
#include "host/server/live_map.h"
#include "host/server/live_session.h"
#include "tests/support/test_support.h"

namespace {

using nlohmann::json;
using namespace std::chrono_literals;

// The latest state a session handed on.
struct LatestState {
    std::shared_ptr<json> state = std::make_shared<json>();
    LiveSession::UpdateSink sink() {
        return [state = state](LiveUpdate update) { *state = std::move(update.state); };
    }
};

// Runs the session at a thousand times real time until the simulated clock reaches
// until_ms; each call to advance catches up at most a simulated second.
json fly_until(LiveSession& session, const LatestState& latest, int64_t until_ms) {
    LiveControls faster;
    faster.speed = 1000.0;
    session.queue_controls(faster);
    for (int i = 0; i < 10000 && (*latest.state)["time_ms"].get<int64_t>() < until_ms; ++i) {
        std::this_thread::sleep_for(2ms);
        session.advance();
    }
    return *latest.state;
}

std::string texts_of(const json& state, const std::string& module) {
    std::string texts;
    for (const json& gauge : state["gauges"])
        if (gauge["module"] == module)
            for (const json& element : gauge["elements"])
                if (element.contains("text")) texts += element["text"].get<std::string>() + "|";
    return texts;
}

TEST(LiveSession, FliesTheScenariosClicksSoTheFlightComputerStartsAsItSetsItUp) {
    TemporaryWorkdir work;
    LatestState latest;
    LiveSession session(scenario::read(std::filesystem::path(SCENARIOS_DIR) / "cross-country.txt"), GAUGE_MODULE_DIR,
                        latest.sink());
    EXPECT_EQ(session.title(), "glider.cfg, flying cross-country.txt");
    // Ten seconds on tow, on at the release, then after four seconds to the MacCready page
    // and fifteen clicks up to 1.5.
    const json state = fly_until(session, latest, 18000);
    EXPECT_EQ(state["scenario"]["playing"], true);
    EXPECT_TRUE(state["scenario"]["problem"].is_null());
    EXPECT_NE(texts_of(state, "QT.T-KOR").find("Mc1.5"), std::string::npos) << texts_of(state, "QT.T-KOR");
    ASSERT_FALSE(state["flight"].is_null());
    EXPECT_LT(state["flight"]["altitude_m"].get<double>(), 1000.0) << "the glider flies the scenario's flight";
}

// A logged flight replayed live: the log's aircraft on the gauges, the flight computer
// switched on to its MacCready page, and the session paused where the stretch ends.
TEST(LiveSession, ReplaysALogAndPausesAtItsEnd) {
    TemporaryWorkdir work;
    LatestState latest;
    ReplayOptions replay;
    replay.log_file = IGC_REAL_LOG;
    replay.panel_file = std::filesystem::path(PANELS_DIR) / "glider.cfg";
    replay.modules_dir = GAUGE_MODULE_DIR;
    replay.from_utc_s = 2 * 3600 + 43 * 60;  // in the climb of 02:43 UTC
    replay.to_utc_s = replay.from_utc_s.value() + 20;
    LiveSession session(replay, GAUGE_MODULE_DIR, latest.sink());
    EXPECT_EQ(session.title(), "glider.cfg, replaying 2016-11-08-xcs-aaa-02.igc");
    json state = fly_until(session, latest, 19900);
    for (int i = 0; i < 20 && !state["paused"].get<bool>(); ++i) {
        std::this_thread::sleep_for(2ms);
        session.advance();
        state = *latest.state;
    }
    EXPECT_TRUE(state["paused"].get<bool>());
    EXPECT_LE(state["time_ms"].get<int64_t>(), 20000);
    EXPECT_EQ(state["replay"]["log"], "2016-11-08-xcs-aaa-02.igc") << "the page tells a replay from a panel held still";
    EXPECT_EQ(state["replay"]["end_ms"], 20000);
    EXPECT_GT(state["flight"]["altitude_m"].get<double>(), 2000.0) << "the log's aircraft, climbing at 02:43";
    EXPECT_FALSE(state["flight"].contains("flown_by")) << "nobody on the page flies a log";
    EXPECT_NE(texts_of(state, "QT.T-KOR").find("Mc"), std::string::npos) << texts_of(state, "QT.T-KOR");
    for (const json& gauge : state["gauges"]) {
        if (gauge["module"] == "QT.SM-008") {
            EXPECT_GT(gauge["elements"][1]["value"].get<double>(), 60.0) << "km/h flown";
        }
    }
}

// The glider in the page's hands: the stick held left banks it left and turns its track,
// let go it rolls level, the speed asked runs up while held and holds; the program's
// pilot takes over again. The map's figures come with the state and its fixed part once.
TEST(LiveSession, TheHandsFlyTheGliderAndTheMapFollowsIt) {
    TemporaryWorkdir work;
    LatestState latest;
    LiveSession session(scenario::read(std::filesystem::path(SCENARIOS_DIR) / "cross-country.txt"), GAUGE_MODULE_DIR,
                        latest.sink());
    json state = fly_until(session, latest, 12000);
    EXPECT_EQ(state["flight"]["flown_by"], "pilot");
    const json fixed = session.map_fixed();
    EXPECT_EQ(fixed["version"], state["map"]["fixed_version"]);
    EXPECT_EQ(fixed["goal"]["north_m"], 30000.0) << fixed.dump();
    EXPECT_EQ(fixed["thermals"].size(), 3u);
    EXPECT_EQ(state["map"]["reach_m"].size(), size_t(REACH_DIRECTIONS));
    EXPECT_GT(state["map"]["reach_m"][0].get<double>(), 5000.0) << "from 1000 m over 150 m ground";
    EXPECT_LT(state["map"]["reach_m"][0].get<double>(), state["map"]["reach_m"][18].get<double>())
        << "less against the north wind than with it";

    LiveControls take;
    take.hands = true;
    take.stick = Stick{-1, 1};
    session.queue_controls(take);
    const double track0 = state["map"]["glider"]["track_deg"];
    const double asked0 = state["flight"]["indicated_airspeed_kmh"];
    state = fly_until(session, latest, 18000);
    EXPECT_EQ(state["flight"]["flown_by"], "hands");
    EXPECT_NEAR(state["flight"]["bank_deg"].get<double>(), -HELD_BANK_DEG, 1.0);
    const double turned_deg = std::remainder(track0 - state["map"]["glider"]["track_deg"].get<double>(), 360.0);
    EXPECT_GT(turned_deg, 30.0) << "to the left";
    const double asked = state["hands"]["airspeed_kmh"];
    EXPECT_GT(asked, asked0 + 50.0);

    LiveControls let_go;
    let_go.stick = Stick{};
    session.queue_controls(let_go);
    state = fly_until(session, latest, 21000);
    EXPECT_NEAR(state["flight"]["bank_deg"].get<double>(), 0.0, 0.5) << "rolled level";
    EXPECT_EQ(state["hands"]["airspeed_kmh"], asked) << "the speed holds";

    LiveControls pilot;
    pilot.hands = false;
    session.queue_controls(pilot);
    state = fly_until(session, latest, 22000);
    EXPECT_EQ(state["flight"]["flown_by"], "pilot");
    EXPECT_FALSE(state["hands"]["on"]);
    EXPECT_EQ(session.map_fixed()["version"], fixed["version"]) << "nothing fixed changed";

    // Circling by hand far from the thermals, the glider lands out: the state says where.
    take.stick = Stick{1, 0};
    session.queue_controls(take);
    state = fly_until(session, latest, 40 * 60 * 1000);
    ASSERT_EQ(state["flight"]["on_ground"], true);
    EXPECT_EQ(state["flight"]["flown_by"], "hands");
    EXPECT_GT(state["flight"]["goal_distance_km"].get<double>(), 20.0);
    EXPECT_LT(std::hypot(state["flight"]["east_m"].get<double>(), state["flight"]["north_m"].get<double>()), 10000.0);
}

// What the page's sound follows: the climb rate the variometer's needle points to on its
// dial, which matches the needle's value once the needle has caught up with it, and the
// PULL/PUSH bars the flight computer shows once it is on.
TEST(LiveSession, TheSoundReadingIsWhatTheNeedleAndTheSpeedCommandShow) {
    TemporaryWorkdir work;
    LatestState latest;
    LiveSession session(scenario::read(std::filesystem::path(SCENARIOS_DIR) / "cross-country.txt"), GAUGE_MODULE_DIR,
                        latest.sink());
    const json state = fly_until(session, latest, 20000);
    const json& sound = state["sound"];
    ASSERT_TRUE(sound["vario_ms"].is_number()) << sound;
    double needle_value = 0.0;
    for (const json& gauge : state["gauges"])
        if (gauge["module"] == "QT.VRX-80") needle_value = gauge["elements"][1]["value"].get<double>();
    EXPECT_NEAR(sound["vario_ms"].get<double>(), needle_value / 256.0, 0.01) << "1/256 m/s a count";
    EXPECT_LT(sound["vario_ms"].get<double>(), 0.0) << "gliding in still air before the first thermal";
    ASSERT_TRUE(sound["speed_command_bars"].is_number_integer()) << sound;
    EXPECT_GE(sound["speed_command_bars"].get<int>(), -4);
    EXPECT_LE(sound["speed_command_bars"].get<int>(), 4);
}

TEST(LiveSession, RefusesAScenarioWithEveryProblemBeforeAFrame) {
    TemporaryWorkdir work;
    std::ofstream(work.path / "bad.txt") << "panel " << PANELS_DIR << "/glider.cfg\n"
                                         << "click NO-SUCH-GAUGE 1 1\n"
                                         << "glider 0 0 900 0 100\n"
                                         << "run 10\n";
    try {
        LiveSession session(scenario::read(work.path / "bad.txt"), GAUGE_MODULE_DIR, {});
        FAIL() << "a scenario without a goal and with a gauge not on its panel was flown";
    } catch (const scenario::ScenarioError& refused) {
        ASSERT_EQ(refused.problems.size(), 2u) << refused.what();
        EXPECT_NE(message(refused.problems[0]).find("bad.txt:2: no gauge \"NO-SUCH-GAUGE\""), std::string::npos);
        EXPECT_NE(refused.problems[1].text.find("no goal"), std::string::npos);
    }
}

}  // namespace
