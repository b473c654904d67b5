// A replay's cost beside a simulated flight's: an hour of the real flight (from its
// takeoff) replayed through the glider panel, and the bench's hour of the simulated
// glider through the same panel, each with nothing written or drawn, in the same fresh
// folder on tmpfs. Figures are the CPU time of the measuring thread, each the best of
// five runs taken in turns; the goal for the replay is 1.3 times the simulated hour or less.
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "host/flightdata/igc/igc_date.h"
#include "host/replay/replay_runner.h"
#include "host/scenario/glider_choice.h"
#include "host/scenario/scenario_runner.h"
#include "tests/support/quiet_replay.h"

namespace fs = std::filesystem;

namespace {

constexpr int RUNS = 5;
constexpr int32_t HOUR_S = 3600;

double thread_cpu_s() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

ReplayOptions replay_options(std::optional<int32_t> from_utc_s = {}, std::optional<int32_t> to_utc_s = {}) {
    ReplayOptions options = quiet_replay(IGC_REAL_LOG);
    options.from_utc_s = from_utc_s;
    options.to_utc_s = to_utc_s;
    return options;
}

}  // namespace

int main() {
    set_glider_library(GLIDER_LIBRARY);
    const fs::path folder = fs::path(fs::exists("/dev/shm") ? "/dev/shm" : "/var/tmp") / ("replay-bench-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const fs::path previous = fs::current_path();
    fs::current_path(folder);
    // The hour from the takeoff, in the log's times of day.
    double best_prepare_s = 1e30;
    for (int run = 0; run < RUNS; ++run) {
        const double start = thread_cpu_s();
        ReplayRunner prepared(replay_options());
        prepared.prepare();
        best_prepare_s = std::min(best_prepare_s, thread_cpu_s() - start);
    }
    ReplayRunner probe(replay_options());
    probe.prepare();
    const ReplayFlight& flight = probe.flight();
    const auto takeoff_utc_s = int32_t(flight.utc_s(flight.takeoff_s())) % 86400;
    const int32_t to_utc_s = (takeoff_utc_s + HOUR_S) % 86400;
    double best_replay_s = 1e30, best_simulated_s = 1e30;
    int64_t replay_frames = 0, simulated_frames = 0;
    const auto replay = [&] {
        const double start = thread_cpu_s();
        ReplayRunner runner(replay_options(takeoff_utc_s, to_utc_s));
        replay_frames = runner.run(folder / "replay").frames;
        best_replay_s = std::min(best_replay_s, thread_cpu_s() - start);
    };
    const auto simulate = [&] {
        const double start = thread_cpu_s();
        ScenarioRunner runner(scenario::read(BENCH_SCENARIO), GAUGE_MODULE_DIR, {}, RunOutputs{false, false, false});
        simulated_frames = runner.run(folder / "simulated").frames;
        best_simulated_s = std::min(best_simulated_s, thread_cpu_s() - start);
    };
    // Each goes first in turn, so that neither always finds the machine as the other left it.
    for (int run = 0; run < RUNS; ++run) {
        if (run % 2 == 0) {
            replay();
            simulate();
        } else {
            simulate();
            replay();
        }
    }
    fs::current_path(previous);
    fs::remove_all(folder);
    std::printf("an hour through the glider panel, nothing written; thread CPU time, best of %d runs\n", RUNS);
    std::printf("  the simulated glider (%s): %lld frames, %7.2f s\n", fs::path(BENCH_SCENARIO).filename().c_str(),
                static_cast<long long>(simulated_frames), best_simulated_s);
    std::printf("  the real flight replayed from its takeoff at %s: %lld frames, %7.2f s, %.2fx the simulated hour's "
                "time a frame (goal: 1.3x or less)\n",
                flightdata::igc_time_of_day_text(takeoff_utc_s).c_str(), static_cast<long long>(replay_frames), best_replay_s,
                (best_replay_s / double(std::max<int64_t>(1, replay_frames))) /
                    (best_simulated_s / double(std::max<int64_t>(1, simulated_frames))));
    std::printf("  of which the log read, the panel loaded and the whole %.1f h flight worked out before the first frame: %.2f s\n",
                flight.track().end_s() / HOUR_S, best_prepare_s);
    std::printf("  reading the log: see igc_read_bench (goal: 50 MB/s or more)\n");
    return 0;
}
