// A flight run into its run folder under Ctrl-C and kill, for `panel run` and `panel
// replay` alike: the gauges' working folder made and kept, and a run that stops or fails
// left as NAME.incomplete; a stopped one with the summary of the part flown.
#pragma once

#include <chrono>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "host/run/run_folder.h"
#include "host/run/run_work_folder.h"
#include "progress_bar.h"
#include "stop_signals.h"

// How the command names what it does, in its messages: "run" and "flown", "replay" and "replayed".
struct RunWords {
    const char* noun;
    const char* done;
};

// Runs runner into folder, its summary's result and wall time filled in as it ends;
// the clock counts from start. Returns the exit status of a run stopped by a signal
// (128 + the signal), the folder then abandoned with the part's summary in it; nothing
// when the run is whole, the folder still to be completed. A failure abandons the folder
// and is thrown on. write_summary(summary, folder) writes the summary's files.
template <class Runner, class Summary, class WriteSummary>
std::optional<int> run_into_folder(Runner& runner, RunFolder& folder, const std::string& workdir, ProgressBar& bar,
                                   Summary& summary, WriteSummary write_summary,
                                   std::chrono::steady_clock::time_point start, RunWords words) {
    // Ctrl-C or a kill: the run stops at the next frame and unwinds, so the working folder
    // on tmpfs is removed and the run folder marked incomplete.
    std::optional<StopSignals> signals(std::in_place);
    const auto wall_s = [start] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    try {
        // The gauges and the navigation program share a working folder, on tmpfs when it can be.
        RunWorkFolder work(workdir, folder.path());
        summary.result = runner.run(folder.path());
        summary.wall_s = wall_s();
        work.keep_files();
        throw_if_stopped(summary.result.simulated_ms);  // a signal while the files were copied
    } catch (const Stopped& stopped) {
        bar.finish();
        const std::string why = stopped.what();
        // The part flown keeps its trace, chart and summary beside the note that it is not whole.
        try {
            summary.result = runner.finish();
            summary.wall_s = wall_s();
            summary.folder = folder.incomplete_path();
            summary.stopped = why;
            write_summary(summary, folder.path());
        } catch (const std::exception& e) {
            std::cerr << "panel: the part " << words.done << " has no summary: " << e.what() << "\n";
        }
        folder.abandon(why);
        std::cerr << "panel: " << why << "; what it wrote is in " << folder.current().string() << "\n";
        return 128 + stopped.signal;
    } catch (const std::exception& e) {
        bar.finish();
        folder.abandon(e.what());
        std::cerr << "panel: the " << words.noun << " did not complete; what it wrote is in " << folder.current().string()
                  << "\n";
        throw;
    }
    return std::nullopt;
}
