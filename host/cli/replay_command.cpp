// The replay subcommand: the log and panel checked before the run folder is made, the
// progress bar, the summary printed and saved, the folder renamed once complete.
#include "replay_command.h"

#include <chrono>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "command_line.h"
#include "host/core/base/host_error.h"
#include "host/replay/replay_runner.h"
#include "host/replay/replay_summary.h"
#include "host/run/run_folder.h"
#include "program_paths.h"
#include "progress_bar.h"
#include "run_into_folder.h"
#include "stop_signals.h"

namespace fs = std::filesystem;

namespace {

struct ReplayCommandOptions {
    std::string log_file;
    std::string panel = "glider";
    std::string polar;
    std::string glider_file;
    std::optional<double> maccready_ms;
    double qnh_hpa = STANDARD_PRESSURE_HPA;
    std::string from_utc, to_utc;
    std::string out_dir;
    std::string modules_dir;
    std::string workdir;
    bool to_landing = false;
    bool force = false;
    bool quiet = false;
};

// "HH:MM:SS" or "HH:MM" as seconds of the day.
std::optional<int32_t> time_of_day_s(const std::string& text) {
    int h = 0, m = 0, s = 0;
    char end = 0;
    const int read = std::sscanf(text.c_str(), "%d:%d:%d%c", &h, &m, &s, &end);
    if ((read != 2 && read != 3) || h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59) return std::nullopt;
    return h * 3600 + m * 60 + s;
}

CLI::Validator utc_time_of_day() {
    return CLI::Validator(
        [](std::string& text) {
            return time_of_day_s(text) ? std::string() : "not a UTC time of day HH:MM:SS: " + text;
        },
        "HH:MM:SS");
}

int replay_command(const ReplayCommandOptions& o) {
    ReplayOptions options;
    options.log_file = o.log_file;
    options.panel_file = find_panel_file(o.panel);
    options.to_landing = o.to_landing;
    options.modules_dir = o.modules_dir.empty() ? default_modules_folder() : fs::absolute(o.modules_dir);
    options.polar = o.polar;
    options.glider_file = o.glider_file;
    options.maccready_ms = o.maccready_ms;
    options.qnh_hpa = o.qnh_hpa;
    if (!o.from_utc.empty()) options.from_utc_s = time_of_day_s(o.from_utc);
    if (!o.to_utc.empty()) options.to_utc_s = time_of_day_s(o.to_utc);
    const bool show = !o.quiet && standard_error_is_terminal();
    ProgressBar bar;
    ReplayRunner runner(options, [&bar, show](int64_t now, int64_t end) {
        throw_if_stopped(now);
        if (show) bar(now, end);
    });
    // The log, the panel and the glider are checked before anything is written.
    runner.prepare();
    RunFolder folder(o.out_dir.empty() ? fresh_run_path() : fs::path(o.out_dir), o.force);
    const auto start = std::chrono::steady_clock::now();
    ReplaySummary summary{folder.final_path(), {}, 0.0, {}};
    if (const std::optional<int> stopped = run_into_folder(runner, folder, o.workdir, bar, summary, write_replay_summary,
                                                           start, RunWords{"replay", "replayed"}))
        return *stopped;
    bar.finish();
    for (const fs::path& file : write_replay_summary(summary, folder.path())) summary.result.files.push_back(file);
    folder.complete();
    std::cout << replay_summary_text(summary) << "the run folder: " << folder.current().string() << "\n";
    return 0;
}

}  // namespace

void add_replay_subcommand(CLI::App& app, std::function<int()>& chosen) {
    auto o = std::make_shared<ReplayCommandOptions>();
    auto* command = app.add_subcommand(
        "replay",
        "Fly a logged flight (an IGC file) through the panel, 18 frames a second of the log's time, as fast as the "
        "machine allows: the place, altitude and vertical speed from a smooth curve through the fixes, circling from "
        "the turn rate, the wind from every full turn (and from straight flight where the log has true airspeed and "
        "heading), the airspeeds, heading, bank and pitch from those. Writes into the run folder: trace.csv (the log's "
        "values beside those worked out and every gauge's) and columns.csv, flight.igc (the log as read), "
        "flight-chart.png, snapshots at the first climb, the best climb, the start of the final glide and the landing, "
        "summary.txt and summary.json (every climb with its gain, average, the variometer's average and its wind). "
        "The log is checked whole first: one that cannot be flown writes nothing.");
    command->add_option("log", o->log_file, "The IGC file")->required();
    command->add_option("--panel", o->panel, "The panel configuration, a file or a name beside the program; default: glider");
    auto* polar = command->add_option("--polar", o->polar,
                                      "The library's glider the flight computer flies; default: the log's glider when "
                                      "the library has it (case, spaces, hyphens and a span in brackets aside), else "
                                      "the computer's built-in polar");
    command->add_option("--glider-file", o->glider_file, "A polar file the flight computer flies instead")
        ->check(CLI::ExistingFile)
        ->excludes(polar);
    command->add_option("--maccready", o->maccready_ms, "The MacCready setting [m/s], set on the flight computer")
        ->check(number_between(0.0, 5.0));
    command->add_option("--qnh", o->qnh_hpa, "The altimeters' setting [hPa]; default 1013.25")
        ->check(number_between(940.0, 1080.0));
    auto* from = command->add_option("--from", o->from_utc, "Replay from this UTC time of day (HH:MM:SS); default: a minute before takeoff")
                     ->check(utc_time_of_day());
    command->add_option("--to", o->to_utc, "Replay to this UTC time of day; default: a minute after landing")
        ->check(utc_time_of_day())
        ->needs(from);
    command->add_flag("--to-landing", o->to_landing,
                      "The navigation program flies to the landing place even when the log declares a task; "
                      "default: the declared task (C records), else the landing place");
    command->add_option("-o,--out", o->out_dir, "The run folder; default: a fresh runs/<date>-<time>");
    command->add_flag("--force", o->force, "Replace the run folder when it holds files already");
    command->add_option("--modules", o->modules_dir, "Folder holding the gauge modules; default: the modules beside this program")
        ->check(existing_folder());
    command->add_option("--workdir", o->workdir,
                        "Folder the gauges and the navigation program run in; default: a fresh folder on tmpfs whose "
                        "files are kept in work/ inside the run folder");
    command->add_flag("-q,--quiet", o->quiet, "No progress bar");
    command->callback([o, &chosen] { chosen = [o] { return replay_command(*o); }; });
}
