// The run subcommand: the scenario checked, the run folder under its temporary name, the
// progress bar, the summary printed and saved, the folder renamed once complete.
#include "run_command.h"

#include <chrono>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include "command_line.h"
#include "host/core/base/host_error.h"
#include "host/run/nmea_output.h"
#include "host/run/run_folder.h"
#include "host/scenario/run_summary.h"
#include "host/scenario/scenario.h"
#include "host/scenario/scenario_check.h"
#include "host/scenario/scenario_runner.h"
#include "program_paths.h"
#include "progress_bar.h"
#include "run_into_folder.h"
#include "stop_signals.h"

namespace fs = std::filesystem;

int run_command(const RunOptions& options) {
    const fs::path scenario_file = find_scenario_file(options.scenario);
    const fs::path modules = options.modules_dir.empty() ? default_modules_folder() : fs::absolute(options.modules_dir);
    const bool show = !options.quiet && standard_error_is_terminal();
    ProgressBar bar;
    // In real time, the frame after the one at simulated time `now` waits for `now` to
    // have passed since the first frame, as a simulator's frames come.
    std::chrono::steady_clock::time_point paced_from;
    RunOutputs outputs;
    outputs.trace_every = options.trace_every;
    ScenarioRunner runner(
        read_whole_scenario(scenario_file, modules), modules,
        [&bar, &paced_from, show, real_time = options.real_time](int64_t now, int64_t end) {
            throw_if_stopped(now);
            if (show) bar(now, end);
            if (real_time) std::this_thread::sleep_until(paced_from + std::chrono::milliseconds(now));
        },
        outputs);
    runner.prepare();
    for (const scenario::Problem& warning : runner.warnings()) std::cerr << scenario::message(warning) << "\n";
    // Opened before the run folder, so that a file that cannot be written stops the run before it begins.
    std::optional<NmeaFile> nmea;
    if (!options.nmea_file.empty()) runner.set_nmea_output(&nmea.emplace(options.nmea_file));
    RunFolder folder(options.out_dir.empty() ? fresh_run_path() : fs::path(options.out_dir), options.force);

    const auto start = std::chrono::steady_clock::now();
    paced_from = start;
    RunSummary summary{scenario_file, folder.final_path(), {}, 0.0, {}};
    if (const std::optional<int> stopped =
            run_into_folder(runner, folder, options.workdir, bar, summary, write_summary, start, RunWords{"run", "flown"}))
        return *stopped;
    if (show) bar(summary.result.simulated_ms, summary.result.simulated_ms);  // a run that ended early is done too
    bar.finish();
    for (const fs::path& file : write_summary(summary, folder.path())) summary.result.files.push_back(file);
    folder.complete();
    std::cout << summary_text(summary) << "the gauges' files (T-KOR.QVD, GPSNAV.QVD, GLIDER.QVD) are in "
              << (options.workdir.empty() ? (folder.current() / "work").string() : fs::absolute(options.workdir).string())
              << "\nthe run folder: " << folder.current().string() << "\n";
    return 0;
}

void add_run_subcommand(CLI::App& app, std::function<int()>& chosen) {
    auto options = std::make_shared<RunOptions>();
    auto* command = app.add_subcommand(
        "run",
        "Fly a scenario: the simulated glider and the panel, 18 frames a simulated second, faster than real time. "
        "The scenario is checked whole first, and every problem listed. Writes into the run folder: trace.csv (one "
        "row a frame: the simulated truth and what every gauge showed) and columns.csv (what each column means), "
        "flight.igc (the IGC flight log: a fix every simulated second), the snapshots the scenario asks for, flight-chart.png, summary.txt and summary.json, and work/ (the gauges' "
        "files). The folder is filled under NAME.partial and renamed when the run is complete; a run that fails or "
        "is interrupted is left as NAME.incomplete (with the summary and chart of the part flown). A second run into a "
        "folder that a run is filling is refused at once. The scenario language is described in scenarios/README.md.");
    command->add_option("scenario", options->scenario,
                        "The scenario: a file, or the name of one beside the program (cross-country)")
        ->required();
    command->add_option("-o,--out", options->out_dir, "The run folder; default: a fresh runs/<date>-<time>");
    command->add_flag("--force", options->force, "Replace the run folder when it holds files already");
    command->add_option("--trace-every", options->trace_every,
                        "Write a trace.csv row every N frames (the first frame's always, and the events of the "
                        "frames between in the next row); default: every frame, about 31 MB a simulated hour")
        ->check(whole_number(1, 64800));
    command->add_option("--modules", options->modules_dir,
                        "Folder holding the gauge modules; default: the modules beside this program")
        ->check(existing_folder());
    command->add_option("--workdir", options->workdir,
                        "Folder the gauges and the navigation program run in (their data files land there); default: "
                        "a fresh folder under /dev/shm (tmpfs) whose files are copied to work/ inside the run folder "
                        "when the run ends, or work/ itself where there is no /dev/shm. The flight computer rewrites "
                        "its settings file every frame, so a folder on disk runs many times slower");
    command->add_flag("--real-time", options->real_time,
                      "Pace the frames by the wall clock, 18 a second, as the simulator runs them, instead of as fast "
                      "as the machine allows: to hear the audio variometer, or to measure its sound");
    command->add_option("--nmea", options->nmea_file,
                        "Write the NMEA 0183 sentences of every simulated second into this file as the glider flies "
                        "($PGRMZ, $POV, $GPRMC, $GPGGA)")
        ->check(writable_file());
    command->add_flag("-q,--quiet", options->quiet,
                      "No progress bar (there is none either when standard error is not a terminal)");
    command->callback([options, &chosen] { chosen = [options] { return run_command(*options); }; });
}
