// Formatting and saving a run's summary.
#include "run_summary.h"

#include <cstdio>

#include "host/run/run_clock_text.h"
#include "navigation/navigation_program.h"

namespace {

std::string fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

}  // namespace

std::string summary_text(const RunSummary& summary) {
    const RunResult& result = summary.result;
    const double simulated_s = double(result.simulated_ms) / 1000.0;
    std::string text = "simulated " + clock_text(result.simulated_ms) + " in " + std::to_string(result.frames) +
                       " frames, " + fixed(summary.wall_s, 2) + " s of wall time (" +
                       (summary.wall_s > 0 ? fixed(simulated_s / summary.wall_s, 0) + "x real time)\n" : "at once)\n");
    if (!summary.stopped.empty()) text += "  stopped before its end: " + summary.stopped + "; this is the part flown\n";
    if (result.glider) text += "  glider " + *result.glider + "\n";
    for (const auto& [phase, ms] : result.first_entered_ms)
        text += "  first " + std::string(pilot_phase_name(phase)) + " at " + clock_text(ms) + "\n";
    const FlightSample& last = result.last;
    if (result.arrival_height_m)
        text += "  arrived " + fixed(*result.arrival_height_m, 1) + " m over the goal\n";
    else if (result.has_goal)
        text += "  not arrived: " + fixed(last.goal_distance_km, 1) + " km to go at " + fixed(last.altitude_m, 0) + " m" +
                (last.on_ground ? ", landed" : "") + "\n";
    else
        text += "  no goal: ended at " + fixed(last.altitude_m, 0) + " m" + (last.on_ground ? ", landed" : "") + "\n";
    for (const std::string& snapshot : result.snapshots_not_taken)
        text += "  snapshot " + snapshot + " not taken: the moment never came\n";
    for (const std::filesystem::path& file : result.files)
        text += "wrote " + (summary.folder / file.filename()).string() + "\n";
    return text;
}

nlohmann::json summary_json(const RunSummary& summary) {
    const RunResult& result = summary.result;
    nlohmann::json moments = nlohmann::json::array();
    for (const auto& [phase, ms] : result.first_entered_ms)
        moments.push_back({{"moment", pilot_phase_name(phase)}, {"first_at_s", double(ms) / 1000.0}});
    nlohmann::json files = nlohmann::json::array();
    for (const std::filesystem::path& file : result.files) files.push_back(file.filename().string());
    return {
        {"scenario", summary.scenario.string()},
        {"folder", summary.folder.string()},
        {"simulated_s", double(result.simulated_ms) / 1000.0},
        {"frames", result.frames},
        {"wall_s", summary.wall_s},
        {"stopped", summary.stopped.empty() ? nlohmann::json(nullptr) : nlohmann::json(summary.stopped)},
        {"glider", result.glider ? nlohmann::json(*result.glider) : nlohmann::json(nullptr)},
        {"moments", moments},
        {"arrived", result.arrival_height_m.has_value()},
        {"arrival_height_m", result.arrival_height_m ? nlohmann::json(*result.arrival_height_m) : nlohmann::json(nullptr)},
        {"goal_distance_km", result.has_goal ? nlohmann::json(result.last.goal_distance_km) : nlohmann::json(nullptr)},
        {"altitude_m", result.last.altitude_m},
        {"landed", result.last.on_ground},
        {"snapshots_not_taken", result.snapshots_not_taken},
        {"files", files},
    };
}

std::vector<std::filesystem::path> write_summary(const RunSummary& summary, const std::filesystem::path& folder) {
    const std::filesystem::path text = folder / "summary.txt", json = folder / "summary.json";
    write_file_atomically(text, summary_text(summary));
    write_file_atomically(json, summary_json(summary).dump(2) + "\n");
    return {text, json};
}
