// The default scenario flown twice: once with the host's own navigation, once with it
// off and the run's NMEA sentences fed to the real gpsnav, which writes GPSNAV.QVD for the
// flight computer. The two flights' Dist and Diff readouts and arrival heights agree.
// The second flight keeps in step with gpsnav: each second's sentences go down a pipe and
// the flight goes on once gpsnav has written the file for them (its --record shows it),
// so a slow machine makes the test slower, never different.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "host/run/nmea_output.h"
#include "host/run/run_work_folder.h"
#include "host/scenario/scenario_runner.h"
#include "host/sim/flight_earth.h"
#include "tests/support/test_support.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> csv_fields(const std::string& line) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (const char c : line) {
        if (c == '"') quoted = !quoted;
        else if (c == ',' && !quoted) fields.emplace_back();
        else fields.back() += c;
    }
    return fields;
}

struct Trace {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;
    std::size_t column(const std::string& name) const {
        for (std::size_t i = 0; i < header.size(); ++i)
            if (header[i] == name) return i;
        ADD_FAILURE() << "no column " << name;
        return 0;
    }
};

Trace read_trace(const fs::path& path) {
    Trace trace;
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    trace.header = csv_fields(line);
    while (std::getline(in, line)) trace.rows.push_back(csv_fields(line));
    return trace;
}

int count_of(std::string_view text, std::string_view what) {
    int count = 0;
    for (std::size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, at + 1)) ++count;
    return count;
}

// gpsnav reading the sentences from a pipe, each second waited for.
class GpsnavInStep : public NmeaOutput {
public:
    GpsnavInStep(const fs::path& folder, const fs::path& record, const std::string& goal) : record_path_(record) {
        int pipe_ends[2];
        EXPECT_EQ(::pipe(pipe_ends), 0);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(pipe_ends[0], 0);
            ::close(pipe_ends[0]);
            ::close(pipe_ends[1]);
            ::execl(GPSNAV_PROGRAM, GPSNAV_PROGRAM, "--file", "/dev/stdin", "--goal", goal.c_str(), "--folder",
                    folder.c_str(), "--record", record.c_str(), "-q", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(pipe_ends[0]);
        to_gpsnav_ = pipe_ends[1];
        expected_lines_ = 1;  // the invalid file it starts with
        wait_for_record();
    }
    ~GpsnavInStep() override {
        ::close(to_gpsnav_);
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
    void send(std::string_view sentences) override {
        for (std::size_t written = 0; written < sentences.size();) {
            const ssize_t n = ::write(to_gpsnav_, sentences.data() + written, sentences.size() - written);
            ASSERT_GT(n, 0);
            written += static_cast<std::size_t>(n);
        }
        // Every position sentence of a valid fix is written to the file as it comes.
        expected_lines_ += count_of(sentences, "$GPRMC") + count_of(sentences, "$GPGGA");
        wait_for_record();
    }
    // The record's lines: the fix's time and the file's six lines.
    std::vector<std::vector<std::string>> record() const {
        std::vector<std::vector<std::string>> lines;
        std::ifstream in(record_path_);
        for (std::string line; std::getline(in, line);) lines.push_back(csv_fields(line));
        return lines;
    }

private:
    // Until the record holds the lines expected; a minute without one is a hang.
    void wait_for_record() {
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (lines_seen_ < expected_lines_) {
            if (!record_.is_open()) record_.open(record_path_);
            std::string line;
            if (record_ && std::getline(record_, line)) {
                ++lines_seen_;
                continue;
            }
            record_.clear();
            ASSERT_LT(std::chrono::steady_clock::now(), give_up) << "gpsnav wrote no file for a second within a minute";
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    fs::path record_path_;
    std::ifstream record_;
    pid_t pid_ = -1;
    int to_gpsnav_ = -1;
    int expected_lines_ = 0, lines_seen_ = 0;
};

struct Flown {
    RunResult result;
    Trace trace;
};

Flown fly(const fs::path& scenario_file, const fs::path& out, const fs::path& gauges_folder, NmeaOutput* nmea) {
    RunWorkFolder work(gauges_folder.string(), out);
    ScenarioRunner runner(scenario::read(scenario_file), GAUGE_MODULE_DIR, {}, RunOutputs{true, false, false, nmea});
    Flown flown{runner.run(out), {}};
    flown.trace = read_trace(out / "trace.csv");
    return flown;
}

// "  24" and "4": 24.4; nothing for a row that shows no number.
std::optional<double> number_of(const std::string& text) {
    try {
        std::size_t used = 0;
        const double value = std::stod(text, &used);
        return used > 0 ? std::optional(value) : std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

TEST(GpsnavFlight, TheComputerShowsWhatTheHostsOwnNavigationShows) {
    TemporaryWorkdir work;
    // The host's own navigation.
    fs::create_directories(work.path / "gauges-host");
    const Flown host = fly(fs::path(SCENARIOS_DIR) / "cross-country.txt", work.path / "host", work.path / "gauges-host", nullptr);

    // The same flight with the navigation off, and gpsnav in its place.
    std::ifstream in(fs::path(SCENARIOS_DIR) / "cross-country.txt");
    std::stringstream text;
    text << in.rdbuf();
    std::string scenario = text.str();
    const std::string panel_line = "panel ../panels/glider.cfg", nav_line = "\nnav on\n";
    ASSERT_NE(scenario.find(panel_line), std::string::npos);
    ASSERT_NE(scenario.find(nav_line), std::string::npos);
    scenario.replace(scenario.find(panel_line), panel_line.size(), "panel " + (fs::path(PANELS_DIR) / "glider.cfg").string());
    scenario.replace(scenario.find(nav_line), nav_line.size(), "\nnav off\n");
    std::ofstream(work.path / "by-gpsnav.txt") << scenario;
    // The scenario's goal, 30 km north of its origin, as the host places it on the earth.
    const flightdata::GeoPosition goal = flightdata::LocalMap(DEFAULT_ORIGIN).geo_position({0.0, 30000.0});
    char goal_text[96];
    std::snprintf(goal_text, sizeof goal_text, "%.9f,%.9f,150", goal.latitude_deg, goal.longitude_deg);
    const fs::path gauges = work.path / "gauges-gpsnav";
    fs::create_directories(gauges);
    std::optional<Flown> by_gpsnav;
    std::vector<std::vector<std::string>> record;
    {
        GpsnavInStep gpsnav(gauges, work.path / "record.csv", goal_text);
        by_gpsnav = fly(work.path / "by-gpsnav.txt", work.path / "gpsnav", gauges, &gpsnav);
        record = gpsnav.record();
    }

    // The file gpsnav wrote: each second's distance within 0.05 km of the host's own.
    const Trace& a = host.trace;
    const Trace& b = by_gpsnav->trace;
    ASSERT_EQ(a.rows.size(), b.rows.size());
    const std::size_t time = b.column("time_s"), distance = b.column("goal_distance_km");
    std::size_t row = 0, compared_seconds = 0;
    for (const auto& line : record) {
        if (line.size() < 4 || line[0] == "-") continue;
        const double second = std::stod(line[0].substr(0, 2)) * 3600 + std::stod(line[0].substr(2, 2)) * 60 +
                              std::stod(line[0].substr(4)) - 12 * 3600;  // the scenario starts at noon UTC
        while (row < b.rows.size() && std::stod(b.rows[row][time]) < second) ++row;
        if (row == b.rows.size()) break;
        EXPECT_NEAR(std::stod(line[3]), std::stod(b.rows[row][distance]), 0.05) << "at " << line[0];
        ++compared_seconds;
    }
    EXPECT_GT(compared_seconds, 1000u);

    // The computer's readouts, frame by frame: Dist to its tenth's step, Diff within 5 m.
    const std::size_t dist_whole = a.column("QT.T-KOR.8.text"), dist_tenths = a.column("QT.T-KOR.9.text"),
                      readout = a.column("QT.T-KOR.10.text"), title = a.column("QT.T-KOR.11.text");
    double worst_dist_km = 0.0, worst_diff_m = 0.0;
    int dist_rows = 0, diff_rows = 0;
    for (std::size_t i = 0; i < a.rows.size(); ++i) {
        const auto& ra = a.rows[i];
        const auto& rb = b.rows[i];
        // The same page (its title's start: the wind in it may differ by a unit).
        ASSERT_EQ(ra[title].substr(0, 2), rb[title].substr(0, 2)) << "the pages part at " << ra[time];
        const bool wind_page = ra[title].rfind("HW", 0) == 0 || ra[title].rfind("TW", 0) == 0;
        const bool maccready_page = ra[title].rfind("Mc", 0) == 0;
        const auto da = number_of(ra[dist_whole] + "." + ra[dist_tenths]), db = number_of(rb[dist_whole] + "." + rb[dist_tenths]);
        if (da && db && (wind_page || maccready_page)) {
            worst_dist_km = std::max(worst_dist_km, std::fabs(*da - *db));
            ++dist_rows;
        }
        const auto ha = number_of(ra[readout]), hb = number_of(rb[readout]);
        if (ha && hb && maccready_page) {
            worst_diff_m = std::max(worst_diff_m, std::fabs(*ha - *hb));
            ++diff_rows;
        }
    }
    std::printf("Dist compared on %d frames, at most %.1f km apart; Diff on %d frames, at most %.0f m apart\n", dist_rows,
                worst_dist_km, diff_rows, worst_diff_m);
    EXPECT_GT(dist_rows, 10000);
    EXPECT_GT(diff_rows, 10000);
    EXPECT_LE(worst_dist_km, 0.1 + 1e-9);  // one step of the readout, where the two round apart
    EXPECT_LE(worst_diff_m, 5.0);
    ASSERT_TRUE(host.result.arrival_height_m && by_gpsnav->result.arrival_height_m);
    EXPECT_NEAR(*host.result.arrival_height_m, *by_gpsnav->result.arrival_height_m, 5.0);
}

}  // namespace
