// The MacCready sweep's parallel flights: the same settings of the sweep scenario flown
// one after another (one process at a time) and then as `panel sweep` flies them, a
// process for each core at once. The parallel efficiency is the serial wall time over
// the cores times the parallel wall time: 1.0 when the cores share the flights without
// loss. The machine's load average is printed beside it, since other work on the cores
// takes their time from the sweep, and so is the flights' CPU time against the wall time
// the cores had.
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "host/study/maccready_sweep.h"

namespace fs = std::filesystem;

namespace {

// The CPU time [s] of the flights ended so far, user and system.
double flights_cpu_s() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

struct Timing {
    double wall_s, cpu_s;
};

Timing sweep_time(SweepOptions options, int jobs, const fs::path& folder) {
    options.jobs = jobs;
    fs::remove_all(folder);
    const double cpu_before = flights_cpu_s();
    const auto start = std::chrono::steady_clock::now();
    run_sweep(options, folder);
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), flights_cpu_s() - cpu_before};
}

double load_average() {
    double load[1] = {0.0};
    return getloadavg(load, 1) == 1 ? load[0] : -1.0;
}

}  // namespace

int main(int argc, char** argv) {
    SweepOptions options;
    options.scenario_file = BENCH_SCENARIO;
    options.modules_dir = GAUGE_MODULE_DIR;
    options.settings = maccready_settings(argc > 1 ? argv[1] : "1:2.5:0.5");
    const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
    const fs::path folder = fs::temp_directory_path() / ("maccready-sweep-bench-" + std::to_string(getpid()));

    std::printf("the sweep scenario at %zu settings, %d cores, load average %.1f before\n", options.settings.size(),
                cores, load_average());
    const Timing serial = sweep_time(options, 1, folder / "serial");
    const Timing parallel = sweep_time(options, cores, folder / "parallel");
    fs::remove_all(folder);
    const double serial_s = serial.wall_s, parallel_s = parallel.wall_s;
    const double flight_s = serial_s / double(options.settings.size());
    std::printf("one flight alone                 %7.2f s (the mean of the serial sweep)\n", flight_s);
    std::printf("one flight x %zu flights / %d cores %7.2f s\n", options.settings.size(), cores,
                serial_s / double(cores));
    std::printf("the sweep, %d flights at once     %7.2f s\n", cores, parallel_s);
    std::printf("parallel efficiency              %7.2f   (goal: at least 0.8)\n", serial_s / (double(cores) * parallel_s));
    std::printf("load average after               %7.1f\n", load_average());
    // What the flights themselves used: a machine shared with other work shows here as
    // wall time beyond the CPU time the cores could give the sweep.
    std::printf("the flights' CPU time            %7.2f s serial, %.2f s parallel: %.0f %% and %.0f %% of the cores' wall time\n",
                serial.cpu_s, parallel.cpu_s, 100.0 * serial.cpu_s / serial_s,
                100.0 * parallel.cpu_s / (double(cores) * parallel_s));
    return 0;
}
