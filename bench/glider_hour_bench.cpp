// One simulated hour of the glider panel at 18 frames a second, each way in the same
// folder: as `panel run` flies it but with nothing written or drawn (the flight, its
// tokens, every gauge's update, the scenario's clicks); the same hour writing trace.csv
// too; and, as the floor, the same number of frames of only the file operations the
// gauges must do, once bare (plain fopen, stdio's own buffer) and once opened as the
// gauges open them (with_shared_file: open_regular_file, which looks at what it opened,
// a buffer on the call's stack, a file for writing rewritten in place). Figures are the CPU time of the
// measuring thread, each the best of three runs taken in turns, so a busy moment of the
// machine counts against none. The folder is the one named, or else a fresh one on tmpfs
// (/dev/shm) and one on disk (/var/tmp), where the file operations cost what they cost in
// the simulator's own folder.
#include <sys/statfs.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "frame/shared_file_stream.h"
#include "host/scenario/scenario_runner.h"

namespace fs = std::filesystem;

namespace {

constexpr int64_t HOUR_FRAMES = 3600 * FRAMES_PER_SECOND;
constexpr int RUNS = 3;

double thread_cpu_s() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

std::string file_system_of(const fs::path& folder) {
    struct statfs info {};
    if (statfs(folder.c_str(), &info) != 0) return "unknown file system";
    switch (info.f_type) {
        case 0x01021994: return "tmpfs";
        case 0xEF53: return "ext2/3/4";
        case 0x58465342: return "xfs";
        case 0x9123683E: return "btrfs";
        case 0x794C7630: return "overlayfs";
        default: {
            char text[40];
            std::snprintf(text, sizeof text, "file system 0x%lx", long(info.f_type));
            return text;
        }
    }
}

// The bench's scenario flies an hour; the runner is asked for its outputs or none.
double fly_hour(const fs::path& scenario_file, const fs::path& modules, const fs::path& folder, bool trace) {
    const double start = thread_cpu_s();
    ScenarioRunner runner(scenario::read(scenario_file), modules, {}, RunOutputs{trace, false, trace});
    const RunResult result = runner.run(folder);
    const double cpu_s = thread_cpu_s() - start;
    if (result.frames != HOUR_FRAMES) {
        std::fprintf(stderr, "the bench's scenario flew %lld frames, not an hour's %lld\n",
                     static_cast<long long>(result.frames), static_cast<long long>(HOUR_FRAMES));
        std::exit(1);
    }
    return cpu_s;
}

std::string contents_of(const char* name) {
    std::ifstream in(name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// How the floor opens a file and hands its stream on: bare, with std::fopen and stdio's
// defaults, or as the gauges open their files.
struct BareFile {
    template <class Use>
    static void with(const char* name, const char* mode, Use&& use) {
        if (std::FILE* file = std::fopen(name, mode)) {
            use(file);
            std::fclose(file);
        }
    }
};

struct AsTheGauges {
    template <class Use>
    static void with(const char* name, const char* mode, Use&& use) {
        with_shared_file(name, mode, use);
    }
};

template <class File>
void rewrite(const char* name, const std::string& text) {
    File::with(name, "wt", [&](std::FILE* file) { std::fputs(text.c_str(), file); });
}

template <class File>
void read_whole(const char* name) {
    File::with(name, "rt", [](std::FILE* file) {
        char line[256];
        while (std::fgets(line, sizeof line, file)) {
        }
    });
}

// What the gauges' files cost by themselves over the same frames, with the texts the
// flight left behind: every frame the flight computer rewrites the settings file and
// reads the navigation file, and the variometer reads the settings file; once a
// simulated second the navigation program writes its file anew and renames it.
template <class File>
double file_operations_hour() {
    const std::string settings = contents_of("T-KOR.QVD"), navigation = contents_of("GPSNAV.QVD");
    const double start = thread_cpu_s();
    for (int64_t frame = 1; frame <= HOUR_FRAMES; ++frame) {
        if (frame % FRAMES_PER_SECOND == 0) {
            rewrite<File>("GPSNAV.QVD.new", navigation);
            std::rename("GPSNAV.QVD.new", "GPSNAV.QVD");
        }
        rewrite<File>("T-KOR.QVD", settings);
        read_whole<File>("GPSNAV.QVD");
        read_whole<File>("T-KOR.QVD");
    }
    return thread_cpu_s() - start;
}

double us_a_frame(double seconds) { return seconds / double(HOUR_FRAMES) * 1e6; }

// The figures of one folder, the working folder meanwhile.
void measure_in(const fs::path& folder) {
    const fs::path scenario_file = BENCH_SCENARIO;
    const fs::path modules = GAUGE_MODULE_DIR;
    const fs::path before = fs::current_path();
    fs::current_path(folder);
    std::printf("folder %s (%s)\n", folder.c_str(), file_system_of(folder).c_str());
    std::fflush(stdout);
    double panel_s = 1e300, bare_s = 1e300, checked_s = 1e300, traced_s = 1e300;
    for (int run = 0; run < RUNS; ++run) {
        panel_s = std::min(panel_s, fly_hour(scenario_file, modules, folder, false));
        bare_s = std::min(bare_s, file_operations_hour<BareFile>());
        checked_s = std::min(checked_s, file_operations_hour<AsTheGauges>());
        traced_s = std::min(traced_s, fly_hour(scenario_file, modules, folder, true));
    }
    std::printf("  glider panel, nothing written or drawn: %7.3f s  (%5.2f us a frame)\n", panel_s, us_a_frame(panel_s));
    std::printf("  the file operations alone, bare fopen:  %7.3f s  (%5.2f us a frame)\n", bare_s, us_a_frame(bare_s));
    std::printf("  the same opened as the gauges do:       %7.3f s  (%5.2f us a frame; %.2fx the bare floor)\n",
                checked_s, us_a_frame(checked_s), checked_s / bare_s);
    std::printf("  panel / bare file operations:           %7.2fx   (goal: at most 1.2x)\n", panel_s / bare_s);
    std::printf("  as panel run flies it, with trace.csv:  %7.3f s  (%5.2f us a frame)\n", traced_s, us_a_frame(traced_s));
    std::printf("  writing trace.csv:                      %7.3f s  (%5.2f us a frame; goal: at most 2.5)\n",
                traced_s - panel_s, us_a_frame(traced_s - panel_s));
    std::fflush(stdout);
    fs::current_path(before);
}

// A fresh folder from a mkdtemp pattern, or none.
std::optional<fs::path> fresh_folder(std::string pattern) {
    if (mkdtemp(pattern.data()) == nullptr) return std::nullopt;
    return fs::path(pattern);
}

}  // namespace

int main(int argc, char** argv) {
    std::printf("one simulated hour at %d frames a second: %lld frames; thread CPU time, best of %d\n",
                FRAMES_PER_SECOND, static_cast<long long>(HOUR_FRAMES), RUNS);
    if (argc > 1) {
        const fs::path folder = fs::absolute(argv[1]);
        fs::create_directories(folder);
        measure_in(folder);
        return 0;
    }
    bool measured = false;
    for (const char* pattern : {"/dev/shm/glider-hour-XXXXXX", "/var/tmp/glider-hour-XXXXXX"}) {
        const std::optional<fs::path> folder = fresh_folder(pattern);
        if (!folder) continue;
        measure_in(*folder);
        fs::remove_all(*folder);
        measured = true;
    }
    if (!measured) {
        std::fprintf(stderr, "no folder under /dev/shm or /var/tmp; name one: glider_hour_bench FOLDER\n");
        return 1;
    }
    return 0;
}
