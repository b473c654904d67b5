// What a run tells when it ends, printed and saved beside its trace: simulated and wall
// time, when the pilot first flew each moment (in time order), the arrival or how far
// the glider still was from the goal (when there is one), the snapshots whose moment never
// came, and the files written. Numbers with fixed decimals.
#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "scenario_runner.h"

struct RunSummary {
    std::filesystem::path scenario;
    std::filesystem::path folder;  // the run folder, under its final name
    RunResult result;
    double wall_s = 0.0;
    std::string stopped;  // why a run stopped before its end ("interrupted (SIGINT) at ..."); empty when whole
};

// The summary as lines of text (summary.txt and the terminal).
std::string summary_text(const RunSummary& summary);
// The same as JSON (summary.json).
nlohmann::json summary_json(const RunSummary& summary);
// Writes summary.txt and summary.json into the folder and returns their paths. Throws
// std::runtime_error naming a file it cannot write.
std::vector<std::filesystem::path> write_summary(const RunSummary& summary, const std::filesystem::path& folder);
