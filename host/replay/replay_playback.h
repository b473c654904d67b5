// A logged flight made ready and flown frame by frame on a Simulation, for the run into
// a folder and the live view alike: the log read and checked, the glider chosen, the
// flight worked out and the stretch to fly; then, each frame, the aircraft's tokens and
// the navigation program before the panel runs, and the pilot's hand on the flight
// computer after it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/flightdata/igc/igc_log.h"
#include "host/run/simulation.h"
#include "navigation/navigation_program.h"
#include "navigation/navigator.h"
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
    bool to_landing = false;            // the landing place the goal though the log declares a task
    bool trace = true;
    bool pictures = true;
};

// The log's flight in brief, as the summary tells it.
struct ReplayFacts {
    std::filesystem::path log_file;
    int32_t takeoff_utc_s = 0;
    int32_t landing_utc_s = 0;
    size_t fixes = 0;
    double distance_km = 0.0;     // along the fixes, takeoff to landing
    double max_altitude_m = 0.0;
    std::string logged_glider;    // as the log's header names it
    std::string glider;           // "Duo Discus at 615 kg"; empty: the built-in polar
    std::string polar;            // where the polar came from, said for people
    std::string goal;             // what the navigation program flies to, said for people
    bool true_airspeed_logged = false;
    bool on_gnss_altitude = false;
    std::vector<std::string> warnings;
};

class ReplayPlayback {
public:
    // Reads the log, chooses the glider and works the flight out, writing nothing. Throws
    // HostError saying what is wrong ("FILE:LINE: ..." for the log).
    explicit ReplayPlayback(const ReplayOptions& options);
    ReplayPlayback(const ReplayPlayback&) = delete;
    ReplayPlayback& operator=(const ReplayPlayback&) = delete;

    const ReplayFlight& flight() const { return *flight_; }
    const flightdata::IgcLog& log() const { return *log_; }
    const ReplayFacts& facts() const { return facts_; }
    // The stretch flown, on the track's time; simulated time 0 is from_s().
    double from_s() const { return from_s_; }
    double to_s() const { return to_s_; }
    int64_t end_ms() const { return simulated_ms(to_s_); }
    int64_t simulated_ms(double track_s) const { return int64_t(std::llround((track_s - from_s_) * MS_PER_SECOND)); }
    double track_s(int64_t simulated_ms) const { return from_s_ + double(simulated_ms) / MS_PER_SECOND; }

    // Before the first frame, in the gauges' folder: the glider file, the simulator's clock
    // on the log's UTC, the altimeters' setting. Throws HostError when a file cannot be written.
    void start(Simulation& simulation);
    // Before each frame: the aircraft at the next frame's time into the tokens; once a
    // simulated second the navigation's fix reckoned and its file written. The sample (its
    // time the simulated time), carrying the navigation's distance still to fly.
    const FlightSample& before_frame(Simulation& simulation);
    // After each frame: the flight computer switched on and to its MacCready page, and the
    // MacCready setting asked for.
    void after_frame(Simulation& simulation);
    const FlightSample& sample() const { return sample_; }
    // The UTC moment of a simulated time.
    UtcTime utc(int64_t simulated_ms) const;

private:
    ReplayOptions options_;
    std::unique_ptr<flightdata::IgcLog> log_;  // where the flight's reference points
    std::unique_ptr<ReplayFlight> flight_;
    ReplayFacts facts_;
    std::string glider_file_text_;  // empty: the built-in polar
    double from_s_ = 0.0;
    double to_s_ = 0.0;
    UtcTime start_;
    NavigationProgram navigation_;
    std::optional<Navigator> navigator_;  // the declared task, or the landing place
    int64_t navigated_second_ = -1;       // the simulated second the navigation last reckoned
    FlightSample sample_;
    std::optional<PilotPhase> last_phase_;
};
