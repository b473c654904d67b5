// The golden trace: the default scenario, flown as `panel run` flies it, gives exactly the
// trace.csv recorded in tests/golden. Any change in what the panel shows, or in the
// simulated flight, fails here until the golden file is renewed on purpose:
//
//   build/panel run scenarios/cross-country.txt -q -o /tmp/run
//   gzip -9 -n -c /tmp/run/trace.csv > tests/golden/cross-country-trace.csv.gz
#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/scenario/scenario_runner.h"
#include "tests/support/test_support.h"

namespace {

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string gunzip_file(const std::string& path) {
    gzFile file = gzopen(path.c_str(), "rb");
    if (file == nullptr) return {};
    std::string text;
    char buffer[1 << 16];
    for (int read; (read = gzread(file, buffer, sizeof buffer)) > 0;) text.append(buffer, size_t(read));
    gzclose(file);
    return text;
}

std::vector<std::string> fields_of(const std::string& line) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (const char c : line) {
        if (c == '"') quoted = !quoted;
        if (c == ',' && !quoted) fields.emplace_back();
        else fields.back() += c;
    }
    return fields;
}

TEST(GoldenTrace, TheCrossCountryFlightShowsWhatItAlwaysShowed) {
    TemporaryWorkdir work;
    ScenarioRunner runner(scenario::read(std::filesystem::path(SCENARIOS_DIR) / "cross-country.txt"), GAUGE_MODULE_DIR,
                          {}, RunOutputs{true, false});
    runner.run(work.path);
    std::ifstream in(work.path / "trace.csv", std::ios::binary);
    std::stringstream flown;
    flown << in.rdbuf();
    const std::string golden = gunzip_file(std::string(GOLDEN_DIR) + "/cross-country-trace.csv.gz");
    ASSERT_FALSE(golden.empty()) << "the golden trace cannot be read";
    if (flown.str() == golden) return;

    // Say where they part: the first row that differs and its columns by name.
    std::ofstream(test_output_dir() / "cross-country-trace.csv", std::ios::binary) << flown.str();
    const auto now = lines_of(flown.str()), then = lines_of(golden);
    const auto names = fields_of(then.at(0));
    for (size_t row = 0; row < std::min(now.size(), then.size()); ++row) {
        if (now[row] == then[row]) continue;
        const auto a = fields_of(now[row]), b = fields_of(then[row]);
        std::string columns;
        for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
            if (a[i] != b[i] && columns.size() < 600)
                columns += "\n  " + (i < names.size() ? names[i] : std::to_string(i)) + ": " + b[i] + " -> " + a[i];
        FAIL() << "row " << row << " (time " << a.at(0) << ") differs from the golden trace:" << columns
               << "\nthe new trace is in " << (test_output_dir() / "cross-country-trace.csv").string();
    }
    FAIL() << "the trace has " << now.size() << " lines, the golden one " << then.size();
}

}  // namespace
