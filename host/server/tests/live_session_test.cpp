// The live session flying a scenario: its panel, its flight and what it does to the panel
// come as its time comes, so the flight computer starts as the scenario sets it up; a
// scenario that cannot be flown is refused with every problem before a frame.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "host/server/live_session.h"
#include "host/run/scenario.h"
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
    // On at once, then after four seconds to the MacCready page and fifteen clicks up to 1.5.
    const json state = fly_until(session, latest, 8000);
    EXPECT_EQ(state["scenario"]["playing"], true);
    EXPECT_TRUE(state["scenario"]["problem"].is_null());
    EXPECT_NE(texts_of(state, "QT.T-KOR").find("Mc1.5"), std::string::npos) << texts_of(state, "QT.T-KOR");
    ASSERT_FALSE(state["flight"].is_null());
    EXPECT_LT(state["flight"]["altitude_m"].get<double>(), 1000.0) << "the glider flies the scenario's flight";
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
