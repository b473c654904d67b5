// The sweep's settings, its scenario variants, its flights in forked processes and its table.
#include "maccready_sweep.h"

#include <sys/wait.h>
#include <signal.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "host/charts/sweep_chart.h"
#include "host/run/run_work_folder.h"
#include "host/scenario/scenario_runner.h"
#include "host/sim/cross_country_speed.h"
#include "task_tally.h"

namespace fs = std::filesystem;

namespace {

constexpr double HIGHEST_MACCREADY_MS = 4.0;
constexpr int PRESSES_TO_ZERO = 40;        // down from the highest setting
// The flight computer's buttons, as face points of the gauge.
constexpr int GO_X = 211, GO_Y = 39, RIGHT_X = 282, RIGHT_Y = 197, UP_X = 103, UP_Y = 277, DOWN_X = 213, DOWN_Y = 277;

int presses_for(double maccready_ms) { return int(std::lround(maccready_ms / MACCREADY_STEP_MS)); }

bool names_flight_computer(const std::string& gauge) { return gauge == "QT.T-KOR" || gauge == "Corvantis T-KOR"; }

std::string setting_text(double maccready_ms) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", maccready_ms);
    return text;
}

double number_in(std::string_view part, std::string_view text) {
    const std::string s(part);
    char* end = nullptr;
    const double value = std::strtod(s.c_str(), &end);
    if (s.empty() || end != s.c_str() + s.size() || !std::isfinite(value))
        throw std::invalid_argument("expected FROM:TO:STEP in m/s, e.g. 1:3:0.5, not \"" + std::string(text) + "\"");
    return value;
}

nlohmann::json row_json(const SweepRow& row, const GliderPolar& polar) {
    return {{"maccready_ms", row.maccready_ms},
            {"task_s", row.task_s},
            {"distance_km", row.distance_km},
            {"speed_kmh", row.speed_kmh},
            {"climb_ms", row.climb_ms},
            {"circling_share", row.circling_share},
            {"arrival_height_m", row.arrival_height_m ? nlohmann::json(*row.arrival_height_m) : nlohmann::json(nullptr)},
            {"theory_kmh", row.theory_kmh},
            {"polar", {polar.a, polar.b, polar.c, polar.mass_kg, polar.wing_area_m2}}};
}

SweepRow row_from_json(const nlohmann::json& j, GliderPolar& polar) {
    SweepRow row;
    row.maccready_ms = j.at("maccready_ms");
    row.task_s = j.at("task_s");
    row.distance_km = j.at("distance_km");
    row.speed_kmh = j.at("speed_kmh");
    row.climb_ms = j.at("climb_ms");
    row.circling_share = j.at("circling_share");
    if (!j.at("arrival_height_m").is_null()) row.arrival_height_m = j.at("arrival_height_m").get<double>();
    row.theory_kmh = j.at("theory_kmh");
    const auto& p = j.at("polar");
    polar = {p.at(0), p.at(1), p.at(2), p.at(3), p.at(4)};
    return row;
}

std::string read_text(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Flies one setting in a child process, which writes flight.json (or error.txt) into
// its folder and ends without returning here.
[[noreturn]] void fly_in_child(const std::string& text, const SweepOptions& options, double maccready_ms,
                               const fs::path& flight_dir) {
    int code = 0;
    try {
        fs::create_directories(flight_dir);
        const scenario::Scenario variant =
            scenario::parse(sweep_variant(text, scenario::parse(text, options.scenario_file), maccready_ms),
                            options.scenario_file);
        GliderPolar polar;
        const SweepRow row =
            fly_sweep_flight(variant, options.modules_dir, flight_dir, maccready_ms, &polar, options.between_frames);
        std::ofstream(flight_dir / "flight.json") << row_json(row, polar).dump(2) << "\n";
    } catch (const std::exception& e) {
        std::ofstream(flight_dir / "error.txt") << e.what() << "\n";
        code = 1;
    } catch (...) {  // stopped by what between_frames threw: its work folder is gone
        std::ofstream(flight_dir / "error.txt") << "stopped before its end\n";
        code = 1;
    }
    std::_Exit(code);  // nothing of the parent's to flush or destroy here
}

}  // namespace

std::vector<double> maccready_settings(std::string_view text) {
    std::vector<std::string_view> parts;
    for (size_t start = 0;;) {
        const size_t colon = text.find(':', start);
        parts.push_back(text.substr(start, colon == std::string_view::npos ? std::string_view::npos : colon - start));
        if (colon == std::string_view::npos) break;
        start = colon + 1;
    }
    if (parts.size() != 3) throw std::invalid_argument("expected FROM:TO:STEP in m/s, e.g. 1:3:0.5, not \"" + std::string(text) + "\"");
    const double from = number_in(parts[0], text), to = number_in(parts[1], text), step = number_in(parts[2], text);
    const auto whole_presses = [](double v) { return std::fabs(v / MACCREADY_STEP_MS - std::round(v / MACCREADY_STEP_MS)) < 1e-6; };
    if (from < 0 || to > HIGHEST_MACCREADY_MS || from > to)
        throw std::invalid_argument("the settings must run upward from 0 to 4 m/s, not \"" + std::string(text) + "\"");
    if (step <= 0 || !whole_presses(from) || !whole_presses(step))
        throw std::invalid_argument("the settings and the step are whole tenths of a m/s (the computer's steps), and "
                                    "the step is more than 0, not \"" + std::string(text) + "\"");
    std::vector<double> settings;
    for (int presses = presses_for(from); double(presses) * MACCREADY_STEP_MS <= to + 1e-9; presses += presses_for(step))
        settings.push_back(double(presses) * MACCREADY_STEP_MS);
    return settings;
}

std::string sweep_variant(std::string_view text, const scenario::Scenario& parsed, double maccready_ms) {
    int last_click_line = 0;
    std::string computer;
    for (const scenario::Step& step : parsed.steps)
        if (const auto* click = std::get_if<scenario::Click>(&step.command); click && names_flight_computer(click->gauge)) {
            last_click_line = step.line;
            computer = click->gauge;
        }
    if (last_click_line == 0)
        throw scenario::ScenarioError(scenario::Problem{
            parsed.file, 0,
            "the sweep puts the MacCready setting on the flight computer, but the scenario never clicks it (switch it "
            "on with a click on QT.T-KOR's knob)"});

    const auto click = [&](int x, int y, int times, const char* why) {
        return "click " + computer + " " + std::to_string(x) + " " + std::to_string(y) +
               (times > 1 ? " " + std::to_string(times) : "") + "  # " + why + "\n";
    };
    std::string presses = click(GO_X, GO_Y, 1, "the sweep: GO") + click(RIGHT_X, RIGHT_Y, 1, "right: the MacCready page") +
                          click(DOWN_X, DOWN_Y, PRESSES_TO_ZERO, "down to 0");
    if (presses_for(maccready_ms) > 0)
        presses += click(UP_X, UP_Y, presses_for(maccready_ms), ("up to " + setting_text(maccready_ms)).c_str());
    presses += "pilot instrument  # the pilot flies by the computer\n";

    std::string out;
    std::istringstream in{std::string(text)};
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        out += line + "\n";
        if (++number == last_click_line) out += presses;
    }
    return out;
}

SweepRow fly_sweep_flight(const scenario::Scenario& variant, const fs::path& modules_dir, const fs::path& flight_dir,
                          double maccready_ms, GliderPolar* polar,
                          const std::function<void(int64_t now_ms)>& between_frames) {
    TaskTally tally;
    ScenarioRunner* runner_seen = nullptr;
    ScenarioRunner runner(
        variant, modules_dir,
        [&](int64_t now_ms, int64_t) {
            if (between_frames) between_frames(now_ms);
            if (const FlightSample* sample = runner_seen->simulation().sample()) tally.add(*sample);
        },
        RunOutputs{false, false, false});
    runner_seen = &runner;
    runner.prepare();
    const GliderFlight& flight = *runner.simulation().flight();
    {
        RunWorkFolder work("", flight_dir);
        runner.run(flight_dir);
        work.keep_files();
    }
    if (polar) *polar = flight.polar;
    SweepRow row;
    row.maccready_ms = maccready_ms;
    row.task_s = tally.task_s;
    row.distance_km = tally.distance_km;
    row.speed_kmh = tally.speed_kmh();
    row.climb_ms = tally.average_climb_ms();
    row.circling_share = tally.circling_share();
    row.arrival_height_m = tally.arrival_height_m;
    row.theory_kmh = cross_country_speed_kmh(flight.polar, maccready_ms, row.climb_ms);
    return row;
}

void check_sweep_scenario(const fs::path& scenario_file) {
    const std::string text = read_text(scenario_file);
    sweep_variant(text, scenario::parse(text, scenario_file), 0.0);
}

SweepResult run_sweep(const SweepOptions& options, const fs::path& folder) {
    // Every variant is checked by its flight; here once before anything is forked.
    check_sweep_scenario(options.scenario_file);
    const std::string text = read_text(options.scenario_file);

    SweepResult result;
    result.rows.resize(options.settings.size());
    std::vector<bool> finished(options.settings.size(), false);
    std::map<pid_t, size_t> running;
    std::vector<std::string> failures;
    int done = 0;
    const auto flight_dir = [&](size_t i) { return folder / "flights" / ("mc-" + setting_text(options.settings[i])); };
    // A flight whose child ended well: its row from its flight.json.
    const auto take_row = [&](size_t i) {
        result.rows[i] = row_from_json(nlohmann::json::parse(read_text(flight_dir(i) / "flight.json")), result.polar);
        finished[i] = true;
    };
    const auto wait_for_one = [&] {
        int status = 0;
        pid_t pid = 0;
        // Polled, so that a stop is seen even while every flight still flies.
        while ((pid = waitpid(-1, &status, WNOHANG)) == 0) {
            if (options.between_frames) options.between_frames(0);
            usleep(20000);
        }
        if (pid < 0) throw std::runtime_error("the sweep lost its flights: waitpid failed");
        const auto child = running.find(pid);
        if (child == running.end()) return;
        const size_t i = child->second;
        running.erase(child);
        const fs::path dir = flight_dir(i);
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && fs::exists(dir / "flight.json")) {
            take_row(i);
        } else {
            std::string why = fs::exists(dir / "error.txt") ? read_text(dir / "error.txt") : std::string();
            if (WIFSIGNALED(status)) why = "ended by signal " + std::to_string(WTERMSIG(status)) + "\n";
            failures.push_back("MacCready " + setting_text(options.settings[i]) + ": " + why);
        }
        ++done;
        if (options.progress) options.progress(done, int(options.settings.size()));
    };

    try {
        for (size_t i = 0; i < options.settings.size(); ++i) {
            while (int(running.size()) >= std::max(1, options.jobs)) wait_for_one();
            if (options.between_frames) options.between_frames(0);
            std::fflush(nullptr);
            const pid_t pid = fork();
            if (pid < 0) throw std::runtime_error("the sweep cannot start a flight: fork failed");
            if (pid == 0) fly_in_child(text, options, options.settings[i], flight_dir(i));
            running[pid] = i;
        }
        while (!running.empty()) wait_for_one();
        if (options.between_frames) options.between_frames(0);
    } catch (...) {
        // Stopped: the flights under way end at their next frame (removing their work
        // folders), and the table keeps the flights that finished.
        for (const auto& [pid, i] : running) kill(pid, SIGTERM);
        for (const auto& [pid, i] : running) {
            // A flight that had finished as the stop came (its file whole, its exit not yet
            // seen) keeps its row.
            int status = 0;
            if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) continue;
            try {
                take_row(i);
            } catch (const std::exception&) {
                // No whole file after all: the flight counts as not finished.
            }
        }
        std::vector<SweepRow> done_rows;
        for (size_t i = 0; i < finished.size(); ++i)
            if (finished[i]) done_rows.push_back(result.rows[i]);
        try {
            write_sweep_csv(done_rows, folder / "sweep.csv");
        } catch (const std::exception&) {
            // The stop goes on; the flights' own folders still hold what they flew.
        }
        throw;
    }
    if (!failures.empty()) {
        std::string message = "the sweep's flights did not all complete:";
        for (const std::string& failure : failures) message += "\n  " + failure;
        while (!message.empty() && message.back() == '\n') message.pop_back();
        throw std::runtime_error(message);
    }
    write_sweep_csv(result.rows, folder / "sweep.csv");
    result.files.push_back(folder / "sweep.csv");
    write_sweep_chart(result.rows, result.polar, folder / "sweep.png");
    result.files.push_back(folder / "sweep.png");
    return result;
}

std::string sweep_table(const std::vector<SweepRow>& rows) {
    std::string table = "MacCready  task time  distance   speed  climb  circling  arrival   theory\n"
                        "    [m/s]      [min]      [km]  [km/h]  [m/s]       [%]      [m]   [km/h]\n";
    for (const SweepRow& row : rows) {
        char line[160];
        char arrival_text[24];
        if (row.arrival_height_m) std::snprintf(arrival_text, sizeof arrival_text, "%8.0f", *row.arrival_height_m);
        else std::snprintf(arrival_text, sizeof arrival_text, "%8s", "not");
        std::snprintf(line, sizeof line, "%9.1f  %9.1f  %8.1f  %6.1f  %5.2f  %8.0f %s  %7.1f\n", row.maccready_ms,
                      row.task_s / 60.0, row.distance_km, row.speed_kmh, row.climb_ms, row.circling_share * 100.0,
                      arrival_text, row.theory_kmh);
        table += line;
    }
    return table;
}

void write_sweep_csv(const std::vector<SweepRow>& rows, const fs::path& csv) {
    std::ofstream out(csv, std::ios::binary);
    out << "maccready_ms,task_time_s,distance_km,speed_kmh,average_climb_ms,circling_share,arrival_height_m,"
           "theory_speed_kmh\n";
    for (const SweepRow& row : rows) {
        char line[200];
        std::snprintf(line, sizeof line, "%.1f,%.1f,%.3f,%.2f,%.3f,%.3f,", row.maccready_ms, row.task_s, row.distance_km,
                      row.speed_kmh, row.climb_ms, row.circling_share);
        out << line;
        if (row.arrival_height_m) {
            std::snprintf(line, sizeof line, "%.1f", *row.arrival_height_m);
            out << line;
        }
        std::snprintf(line, sizeof line, ",%.2f\n", row.theory_kmh);
        out << line;
    }
    out.close();
    if (!out) throw std::runtime_error("cannot write " + csv.string());
}
