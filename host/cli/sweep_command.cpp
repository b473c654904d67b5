// The sweep subcommand: the settings checked, the sweep folder under its temporary name,
// a progress bar counting flights, the table printed, the folder renamed once complete.
#include "sweep_command.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include "command_line.h"
#include "host/run/run_folder.h"
#include "host/scenario/scenario_check.h"
#include "host/study/maccready_sweep.h"
#include "program_paths.h"
#include "stop_signals.h"

namespace fs = std::filesystem;

namespace {

struct SweepCommandOptions {
    std::string scenario;
    std::string maccready;
    int jobs = 0;             // 0: the machine's cores
    std::string out_dir;
    std::string modules_dir;
    bool quiet = false;
    bool force = false;
};

// "[#######          ] 3/9 flights", redrawn as each flight ends.
void show_flights(int done, int total) {
    constexpr int WIDTH = 40;
    const int filled = total > 0 ? done * WIDTH / total : WIDTH;
    std::fprintf(stderr, "\r[%.*s%*s] %d/%d flights ", filled, "########################################", WIDTH - filled,
                 "", done, total);
    if (done == total) std::fputc('\n', stderr);
    std::fflush(stderr);
}

int sweep_command(const SweepCommandOptions& options) {
    std::vector<double> settings;
    try {
        settings = maccready_settings(options.maccready);
    } catch (const std::invalid_argument& e) {
        std::cerr << "panel sweep: --maccready: " << e.what() << "\n";
        return EXIT_USAGE;
    }
    SweepOptions sweep;
    sweep.scenario_file = find_scenario_file(options.scenario);
    sweep.modules_dir = options.modules_dir.empty() ? default_modules_folder() : fs::absolute(options.modules_dir);
    sweep.settings = settings;
    sweep.jobs = options.jobs > 0 ? options.jobs : int(std::max(1u, std::thread::hardware_concurrency()));
    // The scenario as it stands is checked whole before anything flies or is written.
    read_whole_scenario(sweep.scenario_file, sweep.modules_dir);
    check_sweep_scenario(sweep.scenario_file);
    const bool show = !options.quiet && isatty(STDERR_FILENO);

    RunFolder folder(options.out_dir.empty() ? fresh_run_path() : fs::path(options.out_dir), options.force);
    if (show) {
        sweep.progress = show_flights;
        show_flights(0, int(settings.size()));
    }
    // Ctrl-C or a kill: the flights under way stop at their next frame, as a run does, and
    // the folder keeps the table of those that finished.
    std::optional<StopSignals> signals(std::in_place);
    sweep.between_frames = throw_if_stopped;
    SweepResult result;
    try {
        result = run_sweep(sweep, folder.path());
    } catch (const Stopped& stopped) {
        if (show) std::fputc('\n', stderr);
        const std::string why = stopped.cause();
        folder.abandon(why);
        std::cerr << "panel: " << why << "; the flights that finished are in "
                  << (folder.current() / "sweep.csv").string() << "\n";
        return 128 + stopped.signal;
    } catch (const std::exception& e) {
        folder.abandon(e.what());
        std::cerr << "panel: the sweep did not complete; what it wrote is in " << folder.current().string() << "\n";
        throw;
    }
    signals.reset();
    folder.complete();
    std::cout << sweep_table(result.rows);
    for (const fs::path& file : result.files) std::cout << "wrote " << (folder.current() / file.filename()).string() << "\n";
    std::cout << "each flight's folder: " << (folder.current() / "flights").string() << "\n";
    return 0;
}

}  // namespace

void add_sweep_subcommand(CLI::App& app, std::function<int()>& chosen) {
    auto options = std::make_shared<SweepCommandOptions>();
    auto* command = app.add_subcommand(
        "sweep",
        "Fly a scenario once per MacCready setting with the pilot who flies by the flight computer: it follows the "
        "PULL/PUSH command in cruise and glides home when the altitude difference shows enough height. Each setting "
        "is put on the flight computer with its buttons (GO, right to the MacCready page, down to 0, up to the "
        "setting) after the scenario's own last click on it. The flights run in parallel processes, each in "
        "flights/mc-X.X/ of the sweep folder. Writes sweep.csv (setting, task time, distance, average "
        "cross-country speed, achieved average climb, share of time circling, arrival height, and the theory's "
        "speed for the glider's polar at the achieved climb) and sweep.png, and prints the table.");
    command->add_option("scenario", options->scenario,
                        "The scenario: a file, or the name of one beside the program (sweep-100km)")
        ->required();
    command->add_option("--maccready", options->maccready,
                        "FROM:TO:STEP, the settings in m/s, whole tenths from 0 to 4, e.g. 0.5:3:0.5")
        ->required();
    command->add_option("-j,--jobs", options->jobs, "Flights at once; default: the machine's cores")
        ->check(whole_number(1, 64));
    command->add_option("-o,--out", options->out_dir, "The sweep folder; default: a fresh runs/<date>-<time>");
    command->add_flag("--force", options->force, "Replace the sweep folder when it holds files already");
    command->add_option("--modules", options->modules_dir,
                        "Folder holding the gauge modules; default: the modules beside this program")
        ->check(existing_folder());
    command->add_flag("-q,--quiet", options->quiet,
                      "No progress bar (there is none either when standard error is not a terminal)");
    command->callback([options, &chosen] { chosen = [options] { return sweep_command(*options); }; });
}
