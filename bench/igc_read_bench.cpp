// Reading IGC logs: the real flight's bytes read whole by our reader (the file read from
// disk and parsed, as `panel igc` and the replay read it), beside the floor of the same
// bytes read from the file with nothing made of them, and a pass that only finds their
// line ends. Each figure is the best of five runs, in MB of the log a second of the
// measuring thread's CPU time; the goal for reading is 50 MB/s or more.
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "host/flightdata/igc/igc_reader.h"

namespace {

double thread_cpu_s() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

template <typename Work>
double best_mb_s(std::size_t bytes_a_round, int rounds, Work work) {
    double best_s = 1e30;
    for (int run = 0; run < 5; ++run) {
        const double start_s = thread_cpu_s();
        for (int i = 0; i < rounds; ++i) work();
        best_s = std::min(best_s, thread_cpu_s() - start_s);
    }
    return static_cast<double>(bytes_a_round) * rounds / best_s / 1e6;
}

std::string file_bytes(const char* path) {
    std::string bytes;
    if (std::FILE* file = std::fopen(path, "rb")) {
        char buffer[1 << 16];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) bytes.append(buffer, n);
        std::fclose(file);
    }
    return bytes;
}

}  // namespace

int main() {
    const char* path = IGC_REAL_LOG;
    const std::string bytes = file_bytes(path);
    const flightdata::IgcReading check = flightdata::parse_igc(bytes, path);
    if (bytes.empty() || !check.usable()) {
        std::fprintf(stderr, "igc_read_bench: cannot read %s\n", path);
        return 1;
    }
    constexpr int ROUNDS = 40;
    std::size_t sink = 0;
    const double plain_read = best_mb_s(bytes.size(), ROUNDS, [&] { sink += file_bytes(path).size(); });
    const double line_ends = best_mb_s(bytes.size(), ROUNDS, [&] {
        for (const char* at = bytes.data(); (at = static_cast<const char*>(std::memchr(at, '\n', bytes.data() + bytes.size() - at)));
             ++at)
            ++sink;
    });
    const double parse = best_mb_s(bytes.size(), ROUNDS, [&] { sink += flightdata::parse_igc(bytes, path).log.fixes.size(); });
    const double file = best_mb_s(bytes.size(), ROUNDS, [&] { sink += flightdata::read_igc_file(path).log.fixes.size(); });
    std::printf("reading %s: %zu bytes, %zu fixes; thread CPU time, best of 5 runs of %d reads (sink %zu)\n", path,
                bytes.size(), check.log.fixes.size(), ROUNDS, sink % 10);
    std::printf("  the file's bytes read, nothing made of them: %8.1f MB/s\n", plain_read);
    std::printf("  their line ends found (memchr):              %8.1f MB/s\n", line_ends);
    std::printf("  parse_igc from the bytes in memory:          %8.1f MB/s\n", parse);
    std::printf("  read_igc_file, the file read and parsed:     %8.1f MB/s  (goal: 50 MB/s or more)\n", file);
    return 0;
}
