// What a replay tells when it ends, printed and saved beside its trace: the flight in
// brief (takeoff, landing, fixes, distance, highest altitude), the glider and where its
// polar came from, and every climb with its gain, its average, the variometer's average
// over it and the wind its turns gave.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "replay_runner.h"

struct ReplaySummary {
    std::filesystem::path folder;  // the run folder, under its final name
    ReplayResult result;
    double wall_s = 0.0;
    std::string stopped;  // why it stopped before its end; empty when whole
};

std::string replay_summary_text(const ReplaySummary& summary);
nlohmann::json replay_summary_json(const ReplaySummary& summary);
// Writes summary.txt and summary.json into the folder and returns their paths. Throws
// std::runtime_error naming a file it cannot write.
std::vector<std::filesystem::path> write_replay_summary(const ReplaySummary& summary, const std::filesystem::path& folder);
