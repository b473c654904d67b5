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

struct ReplayOptions {
    std::filesystem::path log_file;
    std::filesystem::path panel_file;   // the panel configuration
    std::filesystem::path modules_dir;
    std::string polar;                  // a library glider; empty: the log's, when the library has it
    std::filesystem::path glider_file;  // a pilot's polar file instead
    std::optional<double> maccready_ms; // set on the flight computer while its MacCready page shows
    double qnh_hpa = STANDARD_PRESSURE_HPA;
    std::optional<int32_t> from_utc_s;  // seconds of the log's day; none: a minute before takeoff
    std::optional<int32_t> to_utc_s;    // none: a minute after landing
    bool trace = true;
    bool pictures = true;
};

struct ReplayClimbResult {
    ReplayClimb climb;
    int32_t start_utc_s = 0;
    int32_t end_utc_s = 0;
    double vario_average_ms = 0.0;  // the variometer's needle over the climb; NaN when not read
};

struct ReplayResult {
    std::filesystem::path log_file;
    flightdata::UtcDate date;
    int32_t takeoff_utc_s = 0;
    int32_t landing_utc_s = 0;
    size_t fixes = 0;
    double distance_km = 0.0;     // along the fixes, takeoff to landing
    double max_altitude_m = 0.0;
    std::string logged_glider;    // as the log's header names it
    std::string glider;           // "Duo Discus at 700 kg"; empty: the built-in polar
    std::string polar;            // where the polar came from, said for people
    bool true_airspeed_logged = false;
    bool on_gnss_altitude = false;
    std::vector<ReplayClimbResult> climbs;
    std::vector<std::string> warnings;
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
    const ReplayFlight& flight() const { return *flight_; }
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
    flightdata::IgcLog log_;
    std::unique_ptr<ReplayFlight> flight_;
    ReplayResult result_;
    std::string glider_file_text_;
    double from_s_ = 0.0;
    double to_s_ = 0.0;
    Simulation simulation_;
    std::vector<PanelLayout> layouts_;
    std::vector<TracedGauge> gauges_;
    std::unique_ptr<Outputs> outputs_;  // destroyed before the panel unloads the modules it drew
    FlightChartData chart_;
    bool prepared_ = false;
    bool finished_ = false;
};
