// What a run does with a scenario besides flying it: the whole scenario checked before its
// first frame, the trace's events and column dictionary, the clock, a gauge installed
// again, tokens no number holds, a navigation file left alone, snapshots after their
// frame, and the pilot's moments in time order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "frame/simulator_tokens.h"
#include "host/scenario/glider_choice.h"
#include "host/scenario/scenario_runner.h"
#include "tests/support/test_support.h"

namespace fs = std::filesystem;

namespace {

const std::string COM_ONLY = "[Window00]\nsize_mm=235,237\ngauge00=QT.COM-002!Halvor, 0, 0, 235\n";

// A scenario in a temporary folder, flown in it, its panel the glider's unless given.
struct Flight {
    TemporaryWorkdir work;
    fs::path file = work.path / "scenario.txt";

    RunResult fly(const std::string& steps, const std::string& panel_config = "") {
        fs::path panel = fs::path(PANELS_DIR) / "glider.cfg";
        if (!panel_config.empty()) std::ofstream(panel = work.path / "panel.cfg") << panel_config;
        std::ofstream(file) << "panel " << panel.string() << "\n" << steps;
        runner.emplace(scenario::read(file), GAUGE_MODULE_DIR);
        return runner->run(work.path / "out");
    }
    std::string text_of(const std::string& name) const {
        std::ifstream in(work.path / "out" / name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::vector<std::string> lines_of(const std::string& name) const {
        std::vector<std::string> lines;
        std::istringstream in(text_of(name));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    std::optional<ScenarioRunner> runner;
};

TEST(ScenarioRunner, FindsEveryProblemBeforeTheFirstFrameAndWritesNothing) {
    Flight flight;
    fs::create_directories(flight.work.path / "out");
    try {
        flight.fly(
            "click QT.XX 1 1\n"             // 2: no such gauge
            "click QT.T-KOR 1 1\n"          // 3: no mouse area there
            "drag 3 4\n"                    // 4: nothing held
            "run 10\n"
            "at 5\n"                        // 6: passed
            "panel x.cfg\n"                 // 7: a second panel
            "press QT.T-KOR 105 40\n"
            "press QT.T-KOR 211 39\n"       // 9: held already; and no goal for the pilot
            "release\n"
            "click \"Corvantis T-KOR\" PUSH\n"  // 11: no such area, by its gauge name
            "snapshot a\n"
            "snapshot a on climb\n");       // 13: the same name again
        FAIL() << "flew";
    } catch (const scenario::ScenarioError& e) {
        const auto& problems = e.problems;
        ASSERT_EQ(problems.size(), 9u) << e.what();
        for (const char* line : {":2: no gauge \"QT.XX\"", ":3: QT.T-KOR has no mouse area at 1,1", ":4: drag needs",
                                 ":6: that time has passed", ":7: the panel is loaded already", ":9: a button is held",
                                 ":11: Corvantis T-KOR has no mouse area \"PUSH\"; its areas are knob, GO, left, right, up, down",
                                 ":13: a snapshot named \"a\" is taken already", ": no goal"}) {
            bool found = false;
            for (const scenario::Problem& problem : problems)
                found = found || message(problem).find(line) != std::string::npos;
            EXPECT_TRUE(found) << line << " in\n" << e.what();
        }
    }
    EXPECT_TRUE(fs::is_empty(flight.work.path / "out")) << "nothing written";
}

TEST(ScenarioRunner, AClickByAreaNameIsTheClickAtItsPoint) {
    // The radio's STORE by name and by a point in it send the same event.
    std::string events[2];
    int i = 0;
    for (const char* click : {"click QT.COM-002 store\n", "click Halvor 170 30\n"}) {
        Flight flight;
        flight.fly(std::string("flight off\nat 0.1\n") + click, COM_ONLY);
        const auto rows = flight.lines_of("trace.csv");
        ASSERT_FALSE(rows.empty());
        events[i++] = rows.back().substr(rows.back().rfind(','));
    }
    EXPECT_EQ(events[0], events[1]);
}

// The glider is chosen once, before the first frame, and must be one the flight
// computer takes; a chosen glider's file is in the gauges' folder before the first frame,
// and the summary names the glider.
TEST(ScenarioRunner, AScenarioChoosesItsGliderBeforeTheFirstFrame) {
    set_glider_library(GLIDER_LIBRARY);
    Flight flight;
    std::ofstream(flight.work.path / "light.plr") << "60, 0, 90, -0.6, 120, -0.8, 160, -1.6, 12\n";
    try {
        flight.fly("goal 0 20 0\n"
                   "polar ASK-22\n"              // 3: no such glider
                   "polar ASK-21 ballast 50\n"   // 4: takes no ballast
                   "polar light.plr\n"           // 5: too light for the computer
                   "run 1\n"
                   "polar LS-4\n");              // 7: after the first frame
        FAIL() << "flew";
    } catch (const scenario::ScenarioError& e) {
        for (const char* line : {":3: no polar file", "; the library holds ASK-13, ASK-21,", ":4: ASK-21 takes at most 0 l of water ballast, not 50",
                                 ":5: light.plr at 60 kg: the flight computer would not take this polar (line 4: the "
                                 "glider mass must be from 100 to 1000 kg, not 60)",
                                 ":7: the glider is chosen already"}) {
            bool found = false;
            for (const scenario::Problem& problem : e.problems)
                found = found || message(problem).find(line) != std::string::npos;
            EXPECT_TRUE(found) << line << " in\n" << e.what();
        }
    }
    Flight chosen;
    const RunResult result = chosen.fly("goal 0 20 0\npolar LS-4 ballast 100\nrun 1\n");
    EXPECT_EQ(result.glider, "LS-4 at 461 kg");
    std::ifstream file(chosen.work.path / "GLIDER.QVD");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\n461\n10.5\n"), std::string::npos) << text;
}

TEST(ScenarioRunner, WarnsOfTokensAndFailuresNoGaugeReads) {
    Flight flight;
    flight.fly("flight off\nset 0x99 1\nset 0x3D 50\nfailure 77 on\nrun 1\n", COM_ONLY);
    const auto& warnings = flight.runner->warnings();
    ASSERT_EQ(warnings.size(), 3u);  // the radio reads neither 0x99 nor the airspeed, and knows only failure 9
    EXPECT_NE(message(warnings[0]).find(":3: warning: no gauge on the panel reads token 0x99"), std::string::npos)
        << message(warnings[0]);
    EXPECT_NE(message(warnings[2]).find(":5: warning: no gauge on the panel has failure 77"), std::string::npos)
        << message(warnings[2]);
}

TEST(ScenarioRunner, EventsOfOneFrameAreSeparatedBySemicolons) {
    // 118.95 and the inner knob up: the fraction wraps to .00 and carries into the MHz.
    Flight flight;
    flight.fly("flight off\nset 0x17 6293\nat 0.1\nclick QT.COM-002 176 200\n", COM_ONLY);
    const auto rows = flight.lines_of("trace.csv");
    ASSERT_FALSE(rows.empty());
    EXPECT_NE(rows.back().find(",\"Halvor:0x10067=0;Halvor:0x10065=0\""), std::string::npos) << rows.back();
}

TEST(ScenarioRunner, TheColumnsAreDescribedOneALine) {
    Flight flight;
    flight.fly("flight off\nrun 0.1\n");
    const auto columns = flight.lines_of("columns.csv");
    const auto header = flight.lines_of("trace.csv").at(0);
    ASSERT_EQ(columns.at(0), "column,gauge,element,shows,unit");
    EXPECT_EQ(columns.size() - 1, size_t(std::count(header.begin(), header.end(), ',') + 1)) << "one line a column";
    EXPECT_EQ(columns.size() - 1, 111u);
    const auto described = [&](const std::string& name) {
        for (const std::string& line : columns)
            if (line.rfind(name + ",", 0) == 0) return line;
        return std::string();
    };
    EXPECT_NE(described("QT.VRX-80.1.angle").find("\"1 needle\""), std::string::npos) << described("QT.VRX-80.1.angle");
    EXPECT_NE(described("QT.T-KOR.17.slider_y").find("glide bar"), std::string::npos);
    EXPECT_NE(described("ias_kmh").find("\"km/h\""), std::string::npos);
    // A needle's reading in its gauge's unit, beside its angle.
    EXPECT_NE(described("QT.VRX-80.1.value").find("\"m/s\""), std::string::npos) << described("QT.VRX-80.1.value");
    EXPECT_NE(described("QT.HM-007.2.value").find("\"m\""), std::string::npos) << described("QT.HM-007.2.value");
}

TEST(ScenarioRunner, SetsTheClockAndGaugesSurviveTokensNoNumberHolds) {
    Flight flight;
    flight.fly("flight off\nclock 23:59:58\nset 0x3D nan\nset 0x41 inf\nset 0x4A -inf\nrun 4\n");
    Aircraft& aircraft = flight.runner->simulation().aircraft();
    EXPECT_EQ(aircraft.read(TOKEN_CLOCK_HOURS).n, 0) << "past midnight";
    EXPECT_EQ(aircraft.read(TOKEN_CLOCK_MINUTES).n, 0);
    EXPECT_EQ(aircraft.read(TOKEN_CLOCK_SECONDS).n, 2);
    for (const std::string& row : flight.lines_of("trace.csv")) EXPECT_EQ(row.find("inf"), std::string::npos) << row;
}

// The log of the same scenario is the same bytes; a run stopped between frames leaves the
// log flown so far, whole to its last record; origin and date come before the first frame.
TEST(ScenarioRunner, TheFlightLogIsTheSameForTheSameScenarioAndAStoppedRunKeepsWhatItFlew) {
    const std::string steps = "pilotname Anna de Vries\ngliderid PH-1234\nglider 0 0 1000 0 100\npilot off\nrun 6\n";
    Flight first, second;
    first.fly(steps);
    second.fly(steps);
    const std::string log = first.text_of("flight.igc");
    EXPECT_EQ(log, second.text_of("flight.igc"));
    EXPECT_NE(log.find("HFPLTPILOTINCHARGE:Anna de Vries\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("HFGIDGLIDERID:PH-1234\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("HFDTEDATE:210626,01\r\n"), std::string::npos) << log;
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), std::count(log.begin(), log.end(), '\r'));
    size_t fixes = 0;
    for (size_t at = log.find("\r\nB"); at != std::string::npos; at = log.find("\r\nB", at + 1)) ++fixes;
    EXPECT_EQ(fixes, 6u) << "one a simulated second";
    EXPECT_NE(log.find("\r\nB120001"), std::string::npos) << "noon UTC by default";
    EXPECT_EQ(log.find("\r\nG"), std::string::npos) << "no G record";

    Flight stopped;
    std::ofstream(stopped.file) << "panel " << (fs::path(PANELS_DIR) / "glider.cfg").string() << "\n" << steps;
    ScenarioRunner runner(scenario::read(stopped.file), GAUGE_MODULE_DIR, [](int64_t now_ms, int64_t) {
        if (now_ms >= 3500) throw std::runtime_error("stopped");
    });
    EXPECT_THROW(runner.run(stopped.work.path / "out"), std::runtime_error);
    const std::string flown = stopped.text_of("flight.igc");
    EXPECT_EQ(flown.substr(0, flown.find("\r\nB")), log.substr(0, log.find("\r\nB")));
    EXPECT_EQ(flown, log.substr(0, flown.size())) << "the first three seconds, whole";
    EXPECT_TRUE(flown.ends_with("\r\n"));

    Flight late;
    try {
        late.fly("flight off\nrun 1\norigin 10 10\n");
        ADD_FAILURE() << "an origin after the first frame";
    } catch (const scenario::ScenarioError& e) {
        EXPECT_NE(std::string(e.what()).find(":4: origin, date, pilotname and gliderid must come before the first frame"),
                  std::string::npos) << e.what();
    }
}

TEST(ScenarioRunner, AGaugeInstalledAgainStartsAfresh) {
    // The radio sends its frequency when it installs: at the start, and again when installed anew.
    Flight flight;
    flight.fly("flight off\nrun 1\nreinstall QT.COM-002\nrun 1\n", COM_ONLY);
    int sets = 0;
    for (const std::string& row : flight.lines_of("trace.csv")) sets += row.find("Halvor:0x100AB=") != std::string::npos;
    EXPECT_EQ(sets, 2);
}

TEST(ScenarioRunner, NavigationOffOnTheFirstLineLeavesTheFileAsItIs) {
    Flight flight;
    std::ofstream(flight.work.path / "GPSNAV.QVD") << "1\n350\n25\n0\n0\n80\n";
    std::ifstream before(flight.work.path / "GPSNAV.QVD");
    flight.fly("nav off\nflight off\nrun 3\n");
    std::ifstream after(flight.work.path / "GPSNAV.QVD");
    std::stringstream text;
    text << after.rdbuf();
    EXPECT_EQ(text.str(), "1\n350\n25\n0\n0\n80\n");
}

TEST(ScenarioRunner, SnapshotsComeAfterTheirFrameAndMomentsInTimeOrder) {
    Flight flight;
    const RunResult result = flight.fly("snapshot start\nglider 0 0 1000 0 100\ngoal 0 1 0\nrun 60 until arrived\n");
    ASSERT_FALSE(result.first_entered_ms.empty());
    EXPECT_EQ(result.first_entered_ms.front().second, 55) << "the first frame's own moment";
    for (size_t i = 1; i < result.first_entered_ms.size(); ++i)
        EXPECT_LE(result.first_entered_ms[i - 1].second, result.first_entered_ms[i].second);
    EXPECT_TRUE(result.arrival_height_m.has_value());
    EXPECT_TRUE(fs::exists(flight.work.path / "out" / "start.png"));
}

// A PNG's height, from its header.
uint32_t png_height(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    return uint32_t(header[20]) << 24 | uint32_t(header[21]) << 16 | uint32_t(header[22]) << 8 | header[23];
}

TEST(ScenarioRunner, APictureIsASnapshotWithoutItsCaption) {
    Flight flight;
    flight.fly("pilot off\nsnapshot captioned\npicture bare\nrun 1\n");
    const uint32_t captioned = png_height(flight.work.path / "out" / "captioned.png");
    const uint32_t bare = png_height(flight.work.path / "out" / "bare.png");
    ASSERT_GT(bare, 0u);
    EXPECT_EQ(captioned - bare, 26u) << "the caption strip's height";
}

}  // namespace
