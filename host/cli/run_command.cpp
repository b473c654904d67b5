// The run subcommand: the scenario checked, the run folder under its temporary name, the
// progress bar, the summary printed and saved, the folder renamed once complete.
#include "run_command.h"

#ifdef _WIN32
#include <windows.h>
#include <io.h>
#define isatty _isatty
#define STDERR_FILENO 2
#else
#include <unistd.h>
#endif

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include "command_line.h"
#include "host/core/host_error.h"
#include "host/run/run_clock_text.h"
#include "host/run/run_folder.h"
#include "host/run/run_summary.h"
#include "host/run/run_work_folder.h"
#include "host/run/scenario_check.h"
#include "host/run/scenario_runner.h"
#include "host/run/scenario.h"
#include "program_paths.h"

namespace fs = std::filesystem;

namespace {

// A bar on the terminal toward the scenario's likely end, redrawn when the whole percent changes.
class ProgressBar {
public:
    void operator()(int64_t now_ms, int64_t end_ms) {
        const int percent = end_ms > 0 ? int(std::min<int64_t>(100, now_ms * 100 / end_ms)) : 100;
        if (percent == shown_) return;
        shown_ = percent;
        const int filled = percent * WIDTH / 100;
        std::fprintf(stderr, "\r[%.*s%*s] %3d%%  %s of about %s ", filled, "########################################",
                     WIDTH - filled, "", percent, clock_text(now_ms).c_str(), clock_text(end_ms).c_str());
        std::fflush(stderr);
    }
    // Ends the bar's line, so that what is printed next starts on a line of its own.
    void finish() {
        if (shown_ >= 0) std::fputc('\n', stderr);
        shown_ = -1;
    }
    ~ProgressBar() { finish(); }

private:
    static constexpr int WIDTH = 40;
    int shown_ = -1;
};

// Ctrl-C or a kill during a run: the run stops at the next frame and unwinds, so the
// working folder on tmpfs is removed and the run folder marked incomplete; a second
// signal ends the program at once.
volatile std::sig_atomic_t stop_signal = 0;

extern "C" void note_stop_signal(int number) {
    stop_signal = number;
    std::signal(number, SIG_DFL);
}

struct Stopped {
    int signal;
    int64_t at_ms;
};

}  // namespace

int run_command(const RunOptions& options) {
    const fs::path scenario_file = find_scenario_file(options.scenario);
    const fs::path modules = options.modules_dir.empty() ? default_modules_folder() : fs::absolute(options.modules_dir);
    const bool show = !options.quiet && isatty(STDERR_FILENO);
    ProgressBar bar;
    ScenarioRunner runner(read_whole_scenario(scenario_file, modules), modules, [&bar, show](int64_t now, int64_t end) {
        if (stop_signal) throw Stopped{stop_signal, now};
        if (show) bar(now, end);
    });
    runner.prepare();
    for (const scenario::Problem& warning : runner.warnings()) std::cerr << scenario::message(warning) << "\n";
    RunFolder folder(options.out_dir.empty() ? fresh_run_path() : fs::path(options.out_dir), options.force);

    stop_signal = 0;
    std::signal(SIGINT, note_stop_signal);
    std::signal(SIGTERM, note_stop_signal);
    const auto start = std::chrono::steady_clock::now();
    RunSummary summary{scenario_file, folder.final_path(), {}, 0.0};
    try {
        // The gauges and the navigation program share a working folder, on tmpfs when it can be.
        RunWorkFolder work(options.workdir, folder.path());
        summary.result = runner.run(folder.path());
        summary.wall_s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        work.keep_files();
    } catch (const Stopped& stopped) {
        bar.finish();
        const std::string why = std::string(stopped.signal == SIGINT ? "interrupted (SIGINT)" : "stopped by a signal") +
                                " at " + clock_text(stopped.at_ms) + " of simulated time";
        folder.abandon(why);
        std::cerr << "panel: " << why << "; what it wrote is in " << folder.current().string() << "\n";
        return 128 + stopped.signal;
    } catch (const std::exception& e) {
        bar.finish();
        folder.abandon(e.what());
        std::cerr << "panel: the run did not complete; what it wrote is in " << folder.current().string() << "\n";
        throw;
    }
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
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
        "row a frame: the simulated truth and what every gauge showed) and columns.csv (what each column means), the "
        "snapshots the scenario asks for, flight-chart.png, summary.txt and summary.json, and work/ (the gauges' "
        "files). The folder is filled under NAME.partial and renamed when the run is complete; a run that fails or "
        "is interrupted is left as NAME.incomplete. The scenario language is described in scenarios/README.md.");
    command->add_option("scenario", options->scenario,
                        "The scenario: a file, or the name of one beside the program (cross-country)")
        ->required();
    command->add_option("-o,--out", options->out_dir, "The run folder; default: a fresh runs/<date>-<time>");
    command->add_flag("--force", options->force, "Replace the run folder when it holds files already");
    command->add_option("--modules", options->modules_dir,
                        "Folder holding the gauge modules; default: the modules beside this program")
        ->check(existing_folder());
    command->add_option("--workdir", options->workdir,
                        "Folder the gauges and the navigation program run in (their data files land there); default: "
                        "a fresh folder under /dev/shm (tmpfs) whose files are copied to work/ inside the run folder "
                        "when the run ends, or work/ itself where there is no /dev/shm. The flight computer rewrites "
                        "its settings file every frame, so a folder on disk runs many times slower");
    command->add_flag("-q,--quiet", options->quiet,
                      "No progress bar (there is none either when standard error is not a terminal)");
    command->callback([options, &chosen] { chosen = [options] { return run_command(*options); }; });
}
