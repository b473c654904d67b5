// The panel program as a newcomer meets it: wrong commands and numbers named with the
// option and its range, a run folder that is whole or plainly marked incomplete, an
// earlier run never mixed with a new one, Ctrl-C, and the summary kept beside the trace.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/test_support.h"

namespace fs = std::filesystem;

namespace {

// The result of one run of the panel program; exit_code is -1 when the process that was waited for
// did not end through exit.
struct Outcome {
    int exit_code;
    std::string output;  // standard output and standard error together
};

// Runs the panel program with the arguments (quoted for the shell) and waits for it.
Outcome panel(const std::vector<std::string>& arguments) {
    // Each argument is wrapped in single quotes, so spaces and shell characters reach the program
    // as one word. A single quote inside an argument would end the quoting.
    std::string command = PANEL_PROGRAM;
    for (const std::string& argument : arguments) command += " '" + argument + "'";
    // Merging standard error into the pipe lets one read collect every message, in the order the
    // program wrote them.
    command += " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    Outcome outcome{-1, ""};
    char buffer[4096];
    // Reads to end of file in 4096-byte chunks; appending with the count read keeps any NUL bytes
    // in the text.
    for (size_t read; (read = fread(buffer, 1, sizeof buffer, pipe)) > 0;) outcome.output.append(buffer, read);
    // pclose waits for the command to end and returns its wait status, which the macros then take
    // apart.
    const int status = pclose(pipe);
    outcome.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

std::string scenario_file(const fs::path& folder, const std::string& steps) {
    const fs::path file = folder / "scenario.txt";
    // The unnamed stream is flushed and closed at the end of this statement, so the file is whole
    // before its path is returned.
    std::ofstream(file) << "panel " << (fs::path(PANELS_DIR) / "glider.cfg").string() << "\n" << steps;
    return file.string();
}

// Five simulated seconds: the run-folder test counts 5 * 18 = 90 frames from it.
const std::string SHORT_FLIGHT = "glider 0 0 900 0 100\ngoal 0 20 0\nrun 5\n";

// Each case runs the program once and looks for a piece of its output, not all of it. In these
// cases exit code 2 marks a command line that cannot be parsed, 1 a name or file that cannot be
// used, and 0 a run that goes ahead with a warning.
TEST(CommandLine, NamesWhatIsWrongWithACommandLine) {
    TemporaryWorkdir work;
    // Every render case writes to picture, a .png name, except the one that checks that the format
    // comes from the output's name.
    const std::string module = module_path("QT.SM-008"), picture = (work.path / "asi.png").string();
    const std::string not_a_folder = (work.path / "file").string(), windows_module = (work.path / "QT.SM-008.gau").string();
    // A plain file where a folder is needed, so an -o path under it cannot have its folder
    // created.
    std::ofstream(not_a_folder) << "a file\n";
    // Only the opening bytes of a Windows executable, which is enough for the program to name the
    // file as a Windows module.
    std::ofstream(windows_module) << "MZ\x90";
    // says is looked for anywhere in the output, so two cases with the same arguments can check
    // two parts of one message.
    struct Case {
        std::vector<std::string> arguments;
        int exit_code;
        std::string says;
    } cases[] = {
        {{"foo"}, 2, "unknown command \"foo\"; the commands are"},
        {{"render", module, "--frames", "abc", "-o", picture}, 2, "--frames: expected a whole number from 0 to 10000000, not \"abc\""},
        {{"render", module, "--scale", "nan", "-o", picture}, 2, "--scale: expected a number from 0.05 to 16, not \"nan\""},
        {{"render", module, "-o", (work.path / "asi.bmp").string()}, 2, "format comes from its name: .png or .jpg"},
        {{"render", work.path.string(), "-o", picture}, 1, "a folder, not a module file"},
        {{"render-panel", work.path.string(), "-o", picture}, 1, "a folder, not a panel configuration file"},
        {{"run", work.path.string()}, 1, "a folder, not a scenario file"},
        {{"render", module, "--set", "0x99=1", "-o", picture}, 0, "warning: no gauge on the panel reads token 0x99"},
        // What exists is offered when a name is wrong.
        {{"render", "QT.SM-009", "-o", picture}, 1, "no such module: QT.SM-009"},
        {{"render", "QT.SM-009", "-o", picture}, 1, "QT.SM-008"},
        {{"serve", "glider", "--scenario", "cross-country"}, 2,
         "a scenario flies the panel of its own \"panel\" line: drop the panel \"glider\""},
        {{"render-panel", "glidr", "-o", picture}, 1, "the panels beside the program are glider, glider-audio, trainer"},
        {{"run", "cross-contry"}, 1, "the scenarios beside the program are cross-country"},
        {{"render-panel", "glider", "--window", "Window09", "-o", picture}, 1, "no [Window09] section; the windows are Window00"},
        {{"render", module, "--sett", "0x3D=54", "-o", picture}, 2, "unknown option \"--sett\"; did you mean --set?"},
        {{"render", module, "--set", "0x3D=nan", "-o", picture}, 2, "expected a finite number, not \"nan\""},
        {{"render", module, "--set", "0x3D=1e999", "-o", picture}, 2, "expected a finite number, not \"1e999\""},
        {{"render", module, "-o", (fs::path(not_a_folder) / "y.png").string()}, 1, "cannot create the folder " + not_a_folder},
        {{"render", windows_module, "-o", picture}, 1, "a Windows module (.gau)"},
        // A gauge by its gauge name, with its mouse areas by name.
        {{"inspect", "Corvantis T-KOR"}, 0, "\"name\": \"GO\""},
        {{"--version"}, 0, "panel 1."},
    };
    for (const Case& c : cases) {
        const Outcome outcome = panel(c.arguments);
        // A failure names the command and prints the whole output, since only a piece of it is
        // checked.
        EXPECT_EQ(outcome.exit_code, c.exit_code) << c.arguments[0] << ": " << outcome.output;
        EXPECT_NE(outcome.output.find(c.says), std::string::npos) << outcome.output;
    }
    // The gauges are offered, not the tests' fixtures or the sound library beside them.
    const Outcome unknown = panel({"render", "QT.SM-009", "-o", picture});
    // The offered list starts with these two gauges; the fixtures and the sound library lie in the
    // same folder but must not be offered.
    EXPECT_NE(unknown.output.find("the gauges there are QT.COM-002, QT.HM-007"), std::string::npos) << unknown.output;
    for (const char* fixture : {"test_broken_1", "libGaugeSound"})
        EXPECT_EQ(unknown.output.find(fixture), std::string::npos) << unknown.output;
}

// A scenario names its panel by the bare name the command line takes, and its glider
// placed on or under the ground is refused before anything flies.
TEST(CommandLine, AScenarioNamesItsPanelByNameAndPlacesItsGliderInTheAir) {
    // TemporaryWorkdir makes work.path the current folder, as the polar test's expected "wrote"
    // paths show, so bare file and folder names here land in it.
    TemporaryWorkdir work;
    // Here the panel is named by its bare name, where scenario_file gives a full path; the program
    // must accept both.
    std::ofstream("bare.txt") << "panel glider\n" << SHORT_FLIGHT;
    const Outcome bare = panel({"run", "bare.txt", "-q", "-o", "bare"});
    EXPECT_EQ(bare.exit_code, 0) << bare.output;
    // 3280 ft is 3280 * 0.3048 = 999.744 m, 0.256 m under the 1000 m ground, so the glider line,
    // the scenario's third, is refused.
    std::ofstream("buried.txt") << "panel glider\nground 1000m\nglider 0 0 3280ft 0 54kt\ngoal 0 20 0\nrun 5\n";
    const Outcome buried = panel({"run", "buried.txt", "-q", "-o", "buried"});
    EXPECT_EQ(buried.exit_code, 1) << buried.output;
    EXPECT_NE(buried.output.find("buried.txt:3: the glider is placed at 999.744 m, below the ground at 1000 m"),
              std::string::npos)
        << buried.output;
    // Refused before flying, the run leaves no output folder.
    EXPECT_FALSE(fs::exists("buried"));
}

TEST(CommandLine, AScenarioWithProblemsListsThemAllAndWritesNothing) {
    TemporaryWorkdir work;
    const std::string scenario = scenario_file(work.path, "wind 0 fast\nclick QT.XX 1 1\nrun soon\n");
    const Outcome outcome = panel({"run", scenario, "-q", "-o", (work.path / "run").string()});
    EXPECT_EQ(outcome.exit_code, 1);
    for (const char* line : {":2: the wind's speed", ":3: no gauge \"QT.XX\"", ":4: \"soon\" is no time", ": no goal"})
        EXPECT_NE(outcome.output.find(line), std::string::npos) << line << " in\n" << outcome.output;
    // Neither the finished folder nor the one a run fills while it is under way is created.
    EXPECT_FALSE(fs::exists(work.path / "run"));
    EXPECT_FALSE(fs::exists(work.path / "run.partial"));
}

TEST(CommandLine, ARunFolderIsWholeAndAnEarlierRunIsNotMixedIn) {
    TemporaryWorkdir work;
    const std::string scenario = scenario_file(work.path, SHORT_FLIGHT), out = (work.path / "run").string();
    const Outcome first = panel({"run", scenario, "-q", "-o", out});
    ASSERT_EQ(first.exit_code, 0) << first.output;
    // Every file a whole run writes must be there.
    for (const char* file : {"trace.csv", "columns.csv", "summary.txt", "summary.json", "flight-chart.png"})
        EXPECT_TRUE(fs::exists(fs::path(out) / file)) << file;
    // The run fills out + ".partial" while under way, as the Ctrl-C test waits on, and once it is
    // whole only out remains.
    EXPECT_FALSE(fs::exists(out + ".partial"));
    std::ifstream json_file(fs::path(out) / "summary.json");
    const nlohmann::json summary = nlohmann::json::parse(json_file);
    // Five simulated seconds at 18 frames each give 90 frames.
    EXPECT_EQ(summary.at("frames"), 5 * 18);
    ASSERT_FALSE(summary.at("moments").empty());
    // The first moment is taken at the first frame, whose time is 0.055 s, not 0.
    EXPECT_EQ(summary.at("moments").at(0).at("first_at_s"), 0.055) << "the first frame's moment is listed";

    // A stray file is put into the finished folder. A second run into it is refused with a hint to
    // --force; with --force the folder is replaced, so the stray file is gone rather than left
    // among the new files.
    std::ofstream(fs::path(out) / "old-snapshot.png") << "an earlier run's";
    const Outcome again = panel({"run", scenario, "-q", "-o", out});
    EXPECT_EQ(again.exit_code, 1);
    EXPECT_NE(again.output.find("--force"), std::string::npos) << again.output;
    const Outcome forced = panel({"run", scenario, "-q", "--force", "-o", out});
    EXPECT_EQ(forced.exit_code, 0) << forced.output;
    EXPECT_FALSE(fs::exists(fs::path(out) / "old-snapshot.png")) << "replaced, not mixed";
}

// Starts the panel program with the arguments, not waiting for it.
pid_t start_panel(const std::vector<std::string>& arguments) {
    // Returns the child's id to the parent. The child becomes the program, with its path as
    // argv[0] and no shell between, so the arguments need no quoting.
    const pid_t child = fork();
    if (child == 0) {
        // execv takes non-const char pointers. The strings belong to the child's copy of arguments
        // and stay valid until execv replaces the process.
        std::vector<char*> argv{const_cast<char*>(PANEL_PROGRAM)};
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(PANEL_PROGRAM, argv.data());
        // execv returns only when it fails. _exit then ends the child without running the test
        // process's exit handlers or flushing its copied stdio buffers, and 127 marks a program
        // that could not be started.
        _exit(127);
    }
    return child;
}

// Polls every 20 ms, for up to 120 s, until the file exists and holds at least one byte. The
// error_code overloads keep a file that is still missing from throwing. On timeout it just
// returns, and the checks that follow fail.
void wait_for_file(const fs::path& file) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    std::error_code error;
    while (std::chrono::steady_clock::now() < deadline && !(fs::exists(file, error) && fs::file_size(file, error) > 0))
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

// Blocks until the child ends; a child that ended by a signal rather than by exit gives -1.
int exit_code_of(pid_t child) {
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Declared here so the tests above can use it. Its definition follows in a later unnamed namespace
// of this same file, which is the same namespace.
std::string file_text(const fs::path& path);

// A second run into a folder a run is filling is refused before it flies, and Ctrl-C
// leaves the part flown with its trace, chart and summary, plainly incomplete.
TEST(CommandLine, ControlCStopsARunWith130AndMarksItIncomplete) {
    TemporaryWorkdir work;
    // A far goal and a run of a hundred hours keep the flight going until it is interrupted.
    const std::string scenario = scenario_file(work.path, "glider 0 0 900 0 100\ngoal 0 900 0\nrun 100:00:00\n");
    const std::string out = (work.path / "run").string();
    const pid_t child = start_panel({"run", scenario, "-q", "-o", out});
    wait_for_file(out + ".partial/trace.csv");  // under way once the trace has rows

    // A second run may not touch a folder another run is filling, whether or not it passes
    // --force; --force replaces only a finished folder.
    for (const bool force : {false, true}) {
        const auto started = std::chrono::steady_clock::now();
        const Outcome second = panel(force ? std::vector<std::string>{"run", scenario, "-q", "--force", "-o", out}
                                           : std::vector<std::string>{"run", scenario, "-q", "-o", out});
        EXPECT_EQ(second.exit_code, 1) << second.output;
        EXPECT_NE(second.output.find("another run is writing into " + out + ".partial"), std::string::npos)
            << second.output;
        // An answer within 30 s, far sooner than the first run's flight would end, shows that the
        // refusal comes before any flying.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30)) << "refused before it flies";
    }
    EXPECT_TRUE(fs::exists(out + ".partial/trace.csv")) << "the first run's files are kept";

    // SIGINT is what Ctrl-C sends. The program must catch it and exit with 128 + 2 = 130; a
    // process ended outright by the signal would give -1 here.
    kill(child, SIGINT);
    EXPECT_EQ(exit_code_of(child), 130);
    // The partial folder is renamed with the .incomplete suffix, never to out, and holds a note
    // saying why it stopped.
    EXPECT_FALSE(fs::exists(out)) << "never taken for a whole run";
    EXPECT_NE(file_text(out + ".incomplete/INCOMPLETE.txt").find("interrupted"), std::string::npos);
    for (const char* file : {"trace.csv", "flight-chart.png", "summary.json"})
        EXPECT_TRUE(fs::exists(fs::path(out + ".incomplete") / file)) << file;
    EXPECT_NE(file_text(out + ".incomplete/summary.txt").find("stopped before its end: interrupted (SIGINT) at "),
              std::string::npos)
        << file_text(out + ".incomplete/summary.txt");
}

// Ctrl-C during a sweep: its flights end, and the folder keeps the table of those that finished.
TEST(CommandLine, ControlCStopsASweepWith130AndKeepsTheFlightsThatFinished) {
    TemporaryWorkdir work;
    const std::string out = (work.path / "sweep").string();
    // --maccready 0.5:4:0.5 asks for the values 0.5, 1, ..., 4, eight flights in all; -j 1 flies
    // them one at a time.
    const pid_t child = start_panel({"sweep", "sweep-100km", "--maccready", "0.5:4:0.5", "-j", "1", "-q", "-o", out});
    // Once the first flight's record appears, one flight has finished, so the table cannot be
    // empty.
    wait_for_file(out + ".partial/flights/mc-0.5/flight.json");
    kill(child, SIGINT);
    EXPECT_EQ(exit_code_of(child), 130);
    EXPECT_FALSE(fs::exists(out));
    EXPECT_NE(file_text(out + ".incomplete/INCOMPLETE.txt").find("interrupted (SIGINT)"), std::string::npos);
    const std::string table = file_text(out + ".incomplete/sweep.csv");
    // Rows are the lines less the header. Between 1 and 7 shows the sweep stopped after its first
    // flight and before its eighth.
    const auto rows = std::count(table.begin(), table.end(), '\n') - 1;
    EXPECT_GE(rows, 1) << table;
    EXPECT_LT(rows, 8) << table;
    // The first data row starts right after the header's newline and belongs to 0.5, the first
    // value flown.
    EXPECT_EQ(table.find("0.5,"), table.find('\n') + 1) << "the first flight's row\n" << table;
}

TEST(CommandLine, TheTraceCanBeThinned) {
    TemporaryWorkdir work;
    const std::string scenario = scenario_file(work.path, SHORT_FLIGHT), out = (work.path / "run").string();
    // --trace-every 18 keeps one frame in 18: 90 frames give 5 rows, one each simulated second,
    // plus the header.
    const Outcome outcome = panel({"run", scenario, "-q", "--trace-every", "18", "-o", out});
    ASSERT_EQ(outcome.exit_code, 0) << outcome.output;
    const std::string trace = file_text(fs::path(out) / "trace.csv");
    EXPECT_EQ(std::count(trace.begin(), trace.end(), '\n'), 1 + 5) << "a header and a row a simulated second";
    // The first frame is kept, not the 18th, so a row starts at 0.055 s.
    EXPECT_NE(trace.find("\n0.055,"), std::string::npos) << "the first frame's row" << trace.substr(0, 2000);
}

TEST(CommandLine, TheSummarySaysWhatNeverCameAndNoDistanceWithoutAGoal) {
    TemporaryWorkdir work;
    // No goal step is given, and the snapshot waits for an arrival that cannot come; the summary
    // has no goal to measure a distance to.
    const std::string scenario =
        scenario_file(work.path, "glider 0 0 900 0 100\npilot off\ncontrols 100 0\nsnapshot top on arrived\nrun 2\n");
    const Outcome outcome = panel({"run", scenario, "-q", "-o", (work.path / "run").string()});
    ASSERT_EQ(outcome.exit_code, 0) << outcome.output;
    EXPECT_NE(outcome.output.find("snapshot top (on arrived) not taken: the moment never came"), std::string::npos)
        << outcome.output;
    EXPECT_NE(outcome.output.find("no goal: ended at"), std::string::npos) << outcome.output;
    // With no goal, no distance still to fly is printed.
    EXPECT_EQ(outcome.output.find("to go"), std::string::npos) << outcome.output;
}

// A command stopped while its frames run unwinds: its temporary working folder goes.
TEST(CommandLine, SigtermRemovesACommandsTemporaryFolder) {
    // --frames 10000000 is the top of the range the first test's message names, which keeps the
    // probe running far longer than this test waits.
    const pid_t child = fork();
    if (child == 0) {
        execl(PANEL_PROGRAM, PANEL_PROGRAM, "probe", module_path("QT.T-KOR").c_str(), "--frames", "10000000",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    // Under way once it works in a folder of its own, which it made.
    const fs::path started_in = fs::current_path(), cwd = "/proc/" + std::to_string(child) + "/cwd";
    fs::path worked_in;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        std::error_code error;
        worked_in = fs::read_symlink(cwd, error);
        // Until the child has moved out of the test's folder into one that holds T-KOR.QVD, the
        // link is unreadable or still points here and the loop waits on. It gives up after 60 s.
        if (!error && worked_in != started_in && fs::exists(worked_in / "T-KOR.QVD")) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // SIGTERM is 15, so 128 + SIGTERM is 143. Because WIFEXITED is asserted first, the program
    // must catch the signal and exit normally with that code.
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
    // Shows the wait loop saw the child's own folder, so the next check is about that folder and
    // not the test's.
    EXPECT_NE(worked_in, started_in);
    // The folder the child made must be gone once the child has ended.
    EXPECT_FALSE(fs::exists(worked_in)) << worked_in;
}

}  // namespace

namespace {

std::string file_text(const fs::path& path) {
    // Binary mode gives back the bytes unchanged, carriage returns included; a file that cannot be
    // opened yields an empty string.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The worked check of a library glider: the numbers a pilot checks, the file the flight
// computer reads, the warning where the parabola's least sink lies below the first
// measured point, and the plot.
TEST(PolarCommand, MakesTheGliderFileWithWhatAPilotChecks) {
    TemporaryWorkdir work;
    // With no -o, the glider file goes to GLIDER.QVD in the current folder, and --plot adds the
    // chart.
    const Outcome made = panel({"polar", "ASK-21", "--plot", "ask21.png"});
    EXPECT_EQ(made.exit_code, 0) << made.output;
    for (const std::string& says : std::vector<std::string>{"ASK-21 at 468 kg", "least sink      0.662 m/s at 68.0 km/h",
                             "best glide      1:32.8 at 88.5 km/h", "at MacCready 0: 88, 1: 112, 2: 132",
                             "differs by at most 0.00005 m/s",
                             "wrote " + (work.path / "GLIDER.QVD").string(), "wrote " + (work.path / "ask21.png").string()})
        EXPECT_NE(made.output.find(says), std::string::npos) << says << "\n" << made.output;
    EXPECT_EQ(made.output.find("warning"), std::string::npos) << "its least sink moves by less than 0.01 m/s";
    // The glider file is five lines with one number each: three polar terms (the crlf check calls
    // the second b), then the mass in kg and the wing area.
    EXPECT_EQ(file_text("GLIDER.QVD"), "-0.0033153\n0.02821099\n-0.1014332\n468\n17.95\n");

    // The least sink below the first measured point, where it changes the answer, by how much.
    const Outcome guessed = panel({"polar", "Ka 6 CR", "-o", "ka6.qvd"});
    EXPECT_EQ(guessed.exit_code, 0) << guessed.output;
    // The warning's differences come from the two points: 0.740 - 0.651 = 0.089 m/s and 77.6 -
    // 59.1 = 18.5 km/h.
    EXPECT_NE(guessed.output.find("warning: Ka 6 CR: the parabola's least sink, 0.651 m/s at 59.1 km/h, lies below the "
                                  "first measured point (0.740 m/s at 77.6 km/h at this mass): 0.089 m/s less sink and "
                                  "18.5 km/h slower"),
              std::string::npos)
        << guessed.output;

    // A mass the glider's figures do not cover is flown, with a plain word.
    const Outcome heavy = panel({"polar", "ASK-21", "--mass", "900", "-o", "heavy.qvd"});
    EXPECT_EQ(heavy.exit_code, 0) << heavy.output;
    // 900 - 468 = 432 kg over. With no water ballast, the covered range shrinks to the one mass,
    // 468 to 468 kg.
    EXPECT_NE(heavy.output.find("warning: ASK-21 at 900 kg: 432 kg above what its polar covers, 468 kg (its reference "
                                "mass) to 468 kg (with its 0 l of water ballast)"),
              std::string::npos)
        << heavy.output;
    // More than 10000 bytes shows that the plot written at the start of this test holds a drawn
    // chart.
    EXPECT_GT(fs::file_size("ask21.png"), 10000u);

    const Outcome ballasted = panel({"polar", "ls-4", "--ballast", "121", "-o", "ls4.qvd"});
    EXPECT_EQ(ballasted.exit_code, 0) << ballasted.output;
    // 121 l is the most this glider takes, as the refusal test shows, and with it the flying mass
    // is 482 kg. The file's last two lines carry that mass and the wing area.
    EXPECT_NE(ballasted.output.find("LS-4 at 482 kg"), std::string::npos) << ballasted.output;
    EXPECT_NE(file_text("ls4.qvd").find("\n482\n10.5\n"), std::string::npos);

    // A polar file of the test's own: a comment line, then mass 400, ballast 100, three speed and
    // sink pairs with the sinks negative, and wing area 12, in the order the word.plr refusal
    // names.
    std::ofstream("mine.plr") << "* my glider\n400, 100, 90, -0.6, 120, -0.8, 160, -1.6, 12\n";
    const Outcome own = panel({"polar", "mine.plr", "--mass", "450", "-o", "mine.qvd"});
    EXPECT_EQ(own.exit_code, 0) << own.output;
    EXPECT_NE(own.output.find("mine.plr at 450 kg"), std::string::npos) << own.output;

    // --check reads the file as the flight computer would at switch-on and reports what it takes.
    const Outcome checked = panel({"polar", "--check", "GLIDER.QVD"});
    EXPECT_EQ(checked.exit_code, 0) << checked.output;
    EXPECT_NE(checked.output.find("GLIDER.QVD: the flight computer takes it at switch-on: least sink 0.662 m/s at 68.0 km/h"),
              std::string::npos) << checked.output;

    // The same file with Windows line ends: its second line is then 12 characters, which
    // the Linux gauge reads in two; the Windows gauge reads it in text mode, whole.
    std::ofstream("crlf.qvd", std::ios::binary) << "-0.0033153\r\n0.02821099\r\n-0.1014332\r\n468\r\n17.95\r\n";
    // The exit code is 1 because the two gauges would read the same file differently, even though
    // the Windows reading is good.
    const Outcome crlf = panel({"polar", "--check", "crlf.qvd"});
    EXPECT_EQ(crlf.exit_code, 1) << crlf.output;
    for (const char* says : {"the Windows and the Linux flight computer read it apart", "write it with LF line ends",
                             "the Windows flight computer takes it at switch-on: least sink 0.662 m/s",
                             "the Linux flight computer would not take it (line 2 holds \"\", no number: it should "
                             "hold b, the polar's term of the airspeed; as read, line 4: the glider mass must be from "
                             "100 to 1000 kg, not 0)"})
        EXPECT_NE(crlf.output.find(says), std::string::npos) << says << "\n" << crlf.output;
}

TEST(PolarCommand, RefusesWithTheReasonAndWritesNothing) {
    TemporaryWorkdir work;
    // An earlier glider file that every refusal below must leave as it is.
    std::ofstream("GLIDER.QVD") << "earlier\n";
    // Each file breaks one rule: climbing.plr has positive sinks, no-area.plr only eight numbers,
    // bad.qvd a mass of 50 kg, word.qvd a word for the mass, line.qvd a polar line where a glider
    // file is expected, and word.plr no numbers at all.
    std::ofstream("climbing.plr") << "400, 0, 90, 0.6, 120, 0.8, 160, 1.6, 12\n";
    std::ofstream("no-area.plr") << "400, 0, 90, -0.6, 120, -0.8, 160, -1.6\n";
    std::ofstream("bad.qvd") << "-0.003\n0.026\n-0.09\n50\n10.5\n";
    std::ofstream("word.qvd") << "-0.003\n0.026\n-0.09\nabc\n10.5\n";
    std::ofstream("line.qvd") << "468,0,74.1,-0.67,101.9,-0.90,166.7,-2.68,17.95\n";
    std::ofstream("word.plr") << "abc\n";
    struct Case {
        std::vector<std::string> arguments;
        int exit_code;
        std::string says;
    } cases[] = {
        {{"polar", "ASK-21", "--mass", "1200"}, 1,
         "ASK-21 at 1200 kg: the flight computer would not take this polar (line 4: the glider mass must be from 100 "
         "to 1000 kg, not 1200); nothing written"},
        {{"polar", "climbing.plr"}, 1, "climbing.plr: sinks are written negative (-0.7 for 0.7 m/s down), not 0.6"},
        {{"polar", "word.plr"}, 1,
         "word.plr:1: expected a polar line, 8 or 9 numbers separated by commas (mass, ballast, v1, w1, v2, w2, v3, "
         "w3, wing area; kg, litres, km/h, m/s, m^2), not \"abc\""},
        {{"polar", "LS-8"}, 1, "no polar file and no glider \"LS-8\" in"},
        {{"polar", "LS-8"}, 1, "; nearest: \"LS-8 (18m)\", \"LS-4\""},
        {{"polar", "--check", "word.qvd"}, 1,
         "word.qvd: the flight computer would not take it (line 4 holds \"abc\", no number: it should hold the "
         "glider's flying mass in kg; as read, line 4: the glider mass must be from 100 to 1000 kg, not 0)"},
        {{"polar", "--check", "line.qvd"}, 1,
         "line 1 holds \"468,0,74.1,\", a polar line's commas: the glider file holds five numbers, one a line"},
        {{"polar", "no-area.plr"}, 1, "no-area.plr: the polar gives no wing area (the ninth number of a polar line)"},
        {{"polar", "LS-4", "--ballast", "150"}, 1, "LS-4 takes at most 121 l of water ballast, not 150"},
        {{"polar", "ASK-22"}, 1, "no polar file and no glider \"ASK-22\" in"},
        {{"polar", "ASK-21", "--ballast", "10", "--mass", "500"}, 2, "excludes"},
        {{"polar", "ASK-21", "--plot", "x.bmp"}, 2, ".png or .jpg"},
        {{"polar"}, 2, "a GLIDER (a library name or a polar file), --check FILE or --list"},
        {{"polar", "--check", "bad.qvd"}, 1,
         "bad.qvd: the flight computer would not take it (line 4: the glider mass must be from 100 to 1000 kg, not "
         "50) and flies its built-in polar instead"},
        {{"polar", "--check", "missing.qvd"}, 1, "no such file: missing.qvd"},
        {{"polar", "--check", work.path.string()}, 1, "not a plain file"},
    };
    for (const Case& c : cases) {
        const Outcome outcome = panel(c.arguments);
        // The last argument names the failing case.
        EXPECT_EQ(outcome.exit_code, c.exit_code) << c.arguments.back() << ": " << outcome.output;
        EXPECT_NE(outcome.output.find(c.says), std::string::npos) << outcome.output;
    }
    // The 1200 kg polar is refused before anything is written, so the default glider file keeps
    // its earlier text.
    EXPECT_EQ(file_text("GLIDER.QVD"), "earlier\n") << "a refused polar replaces nothing";
    // --check only reads, so a missing file is not created.
    EXPECT_FALSE(fs::exists("missing.qvd"));
}

// What `panel polar --fit --compare` prints of the fit's sink over the glider's at 80,
// 100, 130 and 160 km/h; empty when it prints none.
std::vector<double> sink_differences(const std::string& output) {
    // Finds where the comparison begins. Its four numbers are the fit's sink less the library
    // glider's at each of the four speeds.
    const size_t compared = output.find("the fit sinks ");
    double more_ms[4] = {};
    // sscanf must match every literal word of the format and fill all four numbers; %lf accepts a
    // leading sign, so "+0.00" reads as 0.
    if (compared == std::string::npos ||
        std::sscanf(output.c_str() + compared,
                    "the fit sinks %lf m/s at 80 km/h, %lf m/s at 100 km/h, %lf m/s at 130 km/h, %lf m/s at 160",
                    &more_ms[0], &more_ms[1], &more_ms[2], &more_ms[3]) != 4) {
        ADD_FAILURE() << "no sink differences in\n" << output;
        // The failure is recorded here, and with an empty result the callers' loops check nothing
        // further.
        return {};
    }
    return {more_ms, more_ms + 4};
}

// The polar test scenario flown, and the polar it flew fitted from its run folder and
// from its log, whose fixes carry the true airspeed; the glider file and the plot written.
TEST(PolarCommand, FitsThePolarATestFlew) {
    TemporaryWorkdir work;
    // The scenario is named by its bare name and flown into run in the current folder.
    const Outcome flown = panel({"run", "polar-test", "-q", "-o", "run"});
    ASSERT_EQ(flown.exit_code, 0) << flown.output;
    // A fit from the run folder, compared with the library glider at the same mass, written as a
    // glider file and plotted.
    const Outcome fitted = panel({"polar", "--fit", "run", "--compare", "ASK-21", "-o", "fit.qvd", "--plot", "fit.png"});
    EXPECT_EQ(fitted.exit_code, 0) << fitted.output;
    for (const std::string& says : std::vector<std::string>{
             "The polar flown in run, at 468 kg", "straight glides 10,", "    80.0 km/h  -0.692 m/s",
             "standard error 0.000 m/s", "polar line      468, 0, 70, -0.663, 115, -1.119, 160, -2.415, 17.95",
             "compared with   ASK-21 at 468 kg: the fit sinks +0.00 m/s at 80 km/h, +0.00 m/s at 100 km/h, +0.00 m/s at "
             "130 km/h, +0.00 m/s at 160 km/h",
             "wrote " + (work.path / "fit.qvd").string(), "wrote " + (work.path / "fit.png").string()})
        EXPECT_NE(fitted.output.find(says), std::string::npos) << says << "\n" << fitted.output;
    const Outcome checked = panel({"polar", "--check", "fit.qvd"});
    EXPECT_EQ(checked.exit_code, 0) << checked.output;
    // Read back as the flight computer would, the written fit gives the library glider's least
    // sink.
    EXPECT_NE(checked.output.find("least sink 0.662 m/s"), std::string::npos) << checked.output;

    const Outcome logged = panel({"polar", "--fit", "run/flight.igc", "--compare", "ASK-21"});
    EXPECT_EQ(logged.exit_code, 0) << logged.output;
    // The log carries true airspeed, and the fit says that it used it.
    EXPECT_NE(logged.output.find("airspeed        the log's true airspeed (TAS)"), std::string::npos) << logged.output;
    // The log's altitudes to the metre and airspeeds to the km/h still give the polar.
    for (const double ms : sink_differences(logged.output)) EXPECT_LE(std::fabs(ms), 0.05) << logged.output;

    // The same test on a day with thermals: within 0.1 m/s, the air's sink the most of it.
    ASSERT_EQ(panel({"run", "polar-test-thermals", "-q", "-o", "thermals"}).exit_code, 0);
    // Rising and sinking air in the glides shifts the measured sink, so the bound here is 0.1 m/s,
    // twice the still-air log's.
    const Outcome thermals = panel({"polar", "--fit", "thermals", "--compare", "ASK-21"});
    EXPECT_EQ(thermals.exit_code, 0) << thermals.output;
    for (const double ms : sink_differences(thermals.output)) EXPECT_LE(std::fabs(ms), 0.1) << thermals.output;
    // Its log fitted through the replay's flight, the log's true airspeed on every fix.
    const Outcome thermals_log = panel({"polar", "--fit", "thermals/flight.igc", "--compare", "ASK-21"});
    EXPECT_EQ(thermals_log.exit_code, 0) << thermals_log.output;
    EXPECT_NE(thermals_log.output.find("airspeed        the log's true airspeed (TAS)"), std::string::npos);
    for (const double ms : sink_differences(thermals_log.output)) EXPECT_LE(std::fabs(ms), 0.1) << thermals_log.output;
    // Fitting without -o writes no glider file, unlike naming a library glider without -o.
    EXPECT_FALSE(fs::exists("GLIDER.QVD")) << "no glider file without -o";

    struct Case {
        std::vector<std::string> arguments;
        int exit_code;
        std::string says;
    } cases[] = {
        {{"polar", "--fit", "run/flight.igc"}, 1,
         "a flight log says nothing of the glider's mass and wing area: name the glider with --compare GLIDER, or "
         "give --mass KG and --wing-area M2"},
        {{"polar", "--fit", "run", "--mass", "1500", "-o", "heavy.qvd"}, 1,
         "run: no polar fitted: the flight computer would not take the fit (line 4: the glider mass must be from 100 "
         "to 1000 kg, not 1500); nothing written"},
        {{"polar", "--fit", IGC_REAL_LOG, "--compare", "Duo Discus", "-o", "real.qvd"}, 1,
         "the replay's estimate |ground velocity - wind|, for the log carries no true airspeed; the wind from"},
        {{"polar", "--fit", IGC_REAL_LOG, "--mass", "700", "--wing-area", "16.4"}, 1,
         "no polar fitted: the fit climbs at"},
        {{"polar", "--fit", "run/work"}, 1, "run/work: a folder without trace.csv, not a run folder"},
        {{"polar", "--fit", "nowhere"}, 1, "no such run folder or flight log: nowhere"},
        {{"polar", "--fit", "fit.png", "--mass", "500", "--wing-area", "15"}, 1, "fit.png"},
        {{"polar", "ASK-21", "--compare", "LS-4"}, 2, "--compare requires --fit"},
        {{"polar", "ASK-21", "--fit", "run"}, 2, "excludes"},
    };
    for (const Case& c : cases) {
        const Outcome outcome = panel(c.arguments);
        // Every case has at least three arguments, so the third one names the case.
        EXPECT_EQ(outcome.exit_code, c.exit_code) << c.arguments[2] << ": " << outcome.output;
        EXPECT_NE(outcome.output.find(c.says), std::string::npos) << c.says << "\n" << outcome.output;
    }
    // The refused fits write no file, even with -o given.
    EXPECT_FALSE(fs::exists("heavy.qvd"));
    EXPECT_FALSE(fs::exists("real.qvd"));
}

// A log with its airspeed and heading declared under codes no reader knows: a recorder
// without an airspeed sensor, the same flight.
void strip_airspeed(const fs::path& from, const fs::path& to) {
    std::ifstream in(from, std::ios::binary);
    std::ofstream out(to, std::ios::binary);
    // getline drops the \n but keeps any \r, since the file is read in binary mode. Writing \n
    // back restores each line byte for byte, apart from the renamed codes.
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("I"))
            for (const auto& [code, unknown] : {std::pair{"TAS", "XTA"}, {"IAS", "XIA"}, {"HDT", "XHD"}})
                if (const size_t at = line.find(code); at != std::string::npos) line.replace(at, 3, unknown);
        out << line << "\n";
    }
}

// A polar test in a wind after circling: the log's true airspeed fits the polar as the
// still air's does; without it, the replay's wind from the circles makes the glides'
// ground speed into airspeed.
TEST(PolarCommand, FitsALogThroughTheReplaysWind) {
    TemporaryWorkdir work;
    // Five minutes of circling in a wind give the replay a wind to estimate; then comes a straight
    // minute and the polar test's ten speeds, from 70 to 160.
    std::ofstream("windy.txt") << "panel glider\nset 0x14F 2\npolar ASK-21\nground 100\nglider 0 0 3200 0 90\n"
                                  "wind 270 20\nnav on\npilot off\ncontrols 85 30\nrun 5:00\ncontrols 90 0\nrun 1:00\n"
                                  "polartest 70 80 90 100 110 120 130 140 150 160\nrun 1:00\n";
    ASSERT_EQ(panel({"run", "windy.txt", "-q", "-o", "windy"}).exit_code, 0);
    const Outcome logged = panel({"polar", "--fit", "windy/flight.igc", "--compare", "ASK-21"});
    EXPECT_EQ(logged.exit_code, 0) << logged.output;
    EXPECT_NE(logged.output.find("airspeed        the log's true airspeed (TAS)"), std::string::npos) << logged.output;
    for (const double ms : sink_differences(logged.output)) EXPECT_LE(std::fabs(ms), 0.1) << logged.output;

    // The same flight without the airspeed fields: the fit must fall back on the replay's wind and
    // still come within 0.1 m/s.
    strip_airspeed("windy/flight.igc", "plain.igc");
    const Outcome plain = panel({"polar", "--fit", "plain.igc", "--compare", "ASK-21"});
    EXPECT_EQ(plain.exit_code, 0) << plain.output;
    EXPECT_NE(plain.output.find("the replay's estimate |ground velocity - wind|, for the log carries no true airspeed; "
                                "the wind from"),
              std::string::npos)
        << plain.output;
    for (const double ms : sink_differences(plain.output)) EXPECT_LE(std::fabs(ms), 0.1) << plain.output;
}

// A log the replay cannot fly is refused with what is wrong before the first frame, and
// nothing is written.
TEST(ReplayCommand, ALogThatCannotBeFlownIsRefusedAndWritesNothing) {
    TemporaryWorkdir work;
    const std::string header = "AXXXABC\r\nHFDTE081116\r\n";
    const std::string fix_a = "B1000004429252S16959323EA0046800423\r\n";
    struct Case {
        const char* what;
        std::string bytes;
        const char* said;
    };
    const Case cases[] = {
        {"no B records", header, "no B records"},
        {"only V fixes", header + "B1000004429252S16959323EV0046800423\r\nB1000054429252S16959323EV0046800423\r\n",
         "marked V"},
        {"time running back an hour", header + fix_a + "B0900004429252S16959323EA0046800423\r\n", ":4: the time runs back"},
        {"a PNG renamed", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), ":1: not an IGC log"},
        {"a task naming no points", header + "C081116224317000000000002\r\n" + fix_a, ":3: the task declares no points"},
        {"200 MB", "", "larger than the 32 MB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path log = work.path / "flight.igc";
        // trunc empties the file left by the previous case before this case's bytes are written.
        std::ofstream(log, std::ios::binary | std::ios::trunc) << c.bytes;
        // resize_file extends the empty file to 200000000 bytes, well over the 32 MB the program
        // accepts, without writing them one by one.
        if (c.bytes.empty()) fs::resize_file(log, 200'000'000);
        const fs::path out = work.path / "run";
        const Outcome outcome = panel({"replay", log.string(), "-q", "-o", out.string()});
        EXPECT_EQ(outcome.exit_code, 1) << outcome.output;
        EXPECT_NE(outcome.output.find(c.said), std::string::npos) << outcome.output;
        EXPECT_NE(outcome.output.find(log.string()), std::string::npos) << outcome.output;
        // The empty suffix checks out itself, the finished folder.
        for (const char* left : {"", ".partial", ".incomplete"})
            EXPECT_FALSE(fs::exists(out.string() + left)) << left;
    }
}

// A stretch of the real flight through the panel: the run folder with every file, and
// the summary with its climbs and the glider the log names found in the library.
// Ctrl-C during a replay leaves the part replayed with its summary, plainly incomplete.
TEST(ReplayCommand, ControlCStopsAReplayWith130AndMarksItIncomplete) {
    TemporaryWorkdir work;
    const std::string out = (work.path / "run").string();
    // The whole real log is replayed, which lasts long enough to be interrupted once the trace has
    // rows.
    const pid_t child = start_panel({"replay", IGC_REAL_LOG, "-q", "-o", out});
    wait_for_file(out + ".partial/trace.csv");
    kill(child, SIGINT);
    EXPECT_EQ(exit_code_of(child), 130);
    EXPECT_FALSE(fs::exists(out)) << "never taken for a whole replay";
    EXPECT_NE(file_text(out + ".incomplete/INCOMPLETE.txt").find("interrupted (SIGINT)"), std::string::npos);
    const nlohmann::json summary = nlohmann::json::parse(file_text(out + ".incomplete/summary.json"));
    // The stopped field carries the reason and, after "at ", where the replay stopped.
    EXPECT_NE(summary["stopped"].get<std::string>().find("interrupted (SIGINT) at "), std::string::npos) << summary.dump();
}

TEST(ReplayCommand, AStretchOfTheRealFlightIntoARunFolder) {
    TemporaryWorkdir work;
    const fs::path out = work.path / "run";
    // --from and --to take a ten-minute stretch of the log; --qnh 1020 is passed with it.
    const Outcome outcome =
        panel({"replay", IGC_REAL_LOG, "-q", "-o", out.string(), "--from", "02:40:00", "--to", "02:50:00", "--qnh", "1020"});
    ASSERT_EQ(outcome.exit_code, 0) << outcome.output;
    for (const char* file : {"trace.csv", "columns.csv", "flight.igc", "flight-chart.png", "summary.txt", "summary.json"})
        EXPECT_TRUE(fs::exists(out / file)) << file;
    const nlohmann::json summary = nlohmann::json::parse(file_text(out / "summary.json"));
    for (const char* field : {"takeoff_utc", "landing_utc", "duration_s", "fixes", "distance_km", "max_altitude_m", "glider",
                              "polar", "climbs"})
        EXPECT_TRUE(summary.contains(field)) << field;
    EXPECT_EQ(summary["glider"], "Duo Discus at 615 kg");
    // 6752 B records, matched below by the count in the copied log.
    EXPECT_EQ(summary["fixes"], 6752);
    ASSERT_FALSE(summary["climbs"].empty());
    for (const char* field : {"start_utc", "end_utc", "gain_m", "average_ms", "vario_average_ms", "wind_from_deg",
                              "wind_kmh", "wind_quality"})
        EXPECT_TRUE(summary["climbs"][0].contains(field)) << field;
    // The log as read, and the trace's own columns beside the gauges'.
    const std::string copy = file_text(out / "flight.igc");
    size_t fixes = 0;
    // Counts the lines after the first that begin with B. The loop's ++at moves past each match,
    // so find goes on from the next character.
    for (size_t at = 0; (at = copy.find("\nB", at)) != std::string::npos; ++at) ++fixes;
    EXPECT_EQ(fixes, 6752u);
    const std::string trace = file_text(out / "trace.csv");
    const std::string first_line = trace.substr(0, trace.find('\n'));
    // The header holds the log's own altitude, the replay's wind and circling state, and a gauge's
    // column.
    for (const char* column : {"log_pressure_altitude_m", "wind_from_deg", "circling", "QT.VRX-80"})
        EXPECT_NE(first_line.find(column), std::string::npos) << column;
}

// The navigation flies the log's declared task, or the landing place when asked: on the
// real flight, whose pilot never came within 19 km of the declared start, the distance
// still to fly at the landing is the whole task's; to the landing place it is nothing.
TEST(ReplayCommand, TheGoalIsTheDeclaredTaskOrTheLandingPlace) {
    TemporaryWorkdir work;
    struct Case {
        std::vector<std::string> goal;
        std::string says;
        double min_km, max_km;
    } cases[] = {
        {{}, "the declared task: start L235-MT COOK, 2 turnpoints, finish 001-OMARAMA", 300.0, 1000.0},
        {{"--to-landing"}, "the landing place", 0.0, 0.5},
    };
    for (const Case& c : cases) {
        const fs::path out = work.path / (c.goal.empty() ? "task" : "landing");
        // Three minutes of the log that end at the landing place, flown once with each goal.
        std::vector<std::string> arguments{"replay", IGC_REAL_LOG, "-q", "-o", out.string(), "--from", "04:40:00", "--to", "04:43:00"};
        arguments.insert(arguments.end(), c.goal.begin(), c.goal.end());
        const Outcome outcome = panel(arguments);
        ASSERT_EQ(outcome.exit_code, 0) << outcome.output;
        const nlohmann::json summary = nlohmann::json::parse(file_text(out / "summary.json"));
        // rfind from position 0 can match only at the start, so this is a starts-with test.
        EXPECT_EQ(summary["goal"].get<std::string>().rfind(c.says, 0), 0u) << summary["goal"];
        // The goal distance of the trace's last row, at the landing place.
        const std::string trace = file_text(out / "trace.csv");
        const std::string header = trace.substr(0, trace.find('\n'));
        // The column's index is the number of commas before its name in the header.
        const size_t column = size_t(std::count(header.begin(), header.begin() + long(header.find("goal_distance_km")), ','));
        // Starting the reverse search at size - 2 skips the trace's final newline and finds the
        // one before the last row.
        std::string last = trace.substr(trace.rfind('\n', trace.size() - 2) + 1);
        // Each pass drops one field and its comma, which leaves the goal distance first.
        for (size_t i = 0; i < column; ++i) last = last.substr(last.find(',') + 1);
        // The task's distance stays 300 to 1000 km, since the pilot never started it; to the
        // landing place it is under 0.5 km.
        const double distance_km = std::stod(last.substr(0, last.find(',')));
        EXPECT_GE(distance_km, c.min_km) << c.says;
        EXPECT_LE(distance_km, c.max_km) << c.says;
    }
}

}  // namespace
