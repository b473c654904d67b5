// Flying a logged flight through a panel into a run folder, as a scenario run does: the
// log read and checked and the panel loaded before anything is written, then 18 frames
// a second of the log's time, each traced (the log's own values beside those worked
// out and every gauge's), charted, and snapshotted at the flight's moments: the first
// climb, the best climb, the start of the final glide and the landing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/charts/flight_chart.h"
#include "host/core/panel/panel_layout.h"
#include "host/flightdata/igc/igc_log.h"
#include "host/reading/traced_gauge.h"
#include "host/run/simulation.h"
#include "replay_flight.h"
#include "replay_playback.h"

struct ReplayClimbResult {
    ReplayClimb climb;
    int32_t start_utc_s = 0;
    int32_t end_utc_s = 0;
    double vario_average_ms = 0.0;  // the variometer's needle over the climb; NaN when not read
};

struct ReplayResult {
    ReplayFacts facts;
    flightdata::UtcDate date;
    std::vector<ReplayClimbResult> climbs;  // those of the stretch flown
    int64_t simulated_ms = 0;
    int64_t frames = 0;
    std::vector<std::filesystem::path> files;
};

// Called after frames with the simulated time and the time the replay ends.
using ReplayProgress = std::function<void(int64_t now_ms, int64_t end_ms)>;

class ReplayRunner {
public:
    ReplayRunner(ReplayOptions options, ReplayProgress progress = {});
    ~ReplayRunner();
    ReplayRunner(const ReplayRunner&) = delete;
    ReplayRunner& operator=(const ReplayRunner&) = delete;

    // Reads the log and the panel and chooses the glider, writing nothing. Throws
    // HostError saying what is wrong ("FILE:LINE: ..." for the log).
    void prepare();
    const ReplayFlight& flight() const { return playback_->flight(); }
    // Flies the replay into out_dir (preparing first), the gauges in the current folder.
    ReplayResult run(const std::filesystem::path& out_dir);
    // What was flown so far, its trace and chart written: how run() ends, and after a
    // progress report stopped it, the part flown. Once only.
    ReplayResult finish();
    Simulation& simulation() { return simulation_; }

private:
    struct Outputs;
    void run_frame();

    ReplayOptions options_;
    ReplayProgress progress_;
    std::unique_ptr<ReplayPlayback> playback_;
    ReplayResult result_;
    Simulation simulation_;
    std::vector<PanelLayout> layouts_;
    std::vector<TracedGauge> gauges_;
    std::unique_ptr<Outputs> outputs_;  // destroyed before the panel unloads the modules it drew
    FlightChartData chart_;
    bool prepared_ = false;
    bool finished_ = false;
};
