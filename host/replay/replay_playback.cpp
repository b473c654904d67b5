// Reading and checking the log, choosing the glider, and the frames' tokens and presses.
#include "replay_playback.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "frame/shared_files.h"
#include "frame/simulator_tokens.h"
#include "frame/units.h"
#include "glider_match.h"
#include "host/core/base/host_error.h"
#include "host/flightdata/igc/igc_date.h"
#include "host/flightdata/igc/igc_reader.h"
#include "host/reading/computer_display.h"
#include "host/scenario/glider_choice.h"
#include "host/sim/flight_tokens.h"
#include "replay_task.h"

namespace fs = std::filesystem;

namespace {

// Before takeoff and after landing the replay shows this much of the ground.
constexpr double GROUND_MARGIN_S = 60.0;
// The flight computer's start: on with its knob, then (once it has started up) GO to its
// wind page and on to the MacCready page, as a pilot switches it on before takeoff.
struct ComputerPress {
    int64_t frame;
    const char* area;
};
constexpr ComputerPress COMPUTER_START[] = {{1, "knob"}, {1 + 4 * FRAMES_PER_SECOND, "GO"}, {2 + 4 * FRAMES_PER_SECOND, "right"}};

int32_t whole_utc_s(double utc_s) { return int32_t(std::floor(utc_s)); }

}  // namespace

// Builds everything in a fixed order: the log read, the glider chosen, the flight worked out, the
// stretch checked, then the navigator and the facts. The ReplayFlight keeps a reference to the log
// it is given, so log_ must be filled before flight_ is made, must outlive it and must not be
// replaced afterwards.
ReplayPlayback::ReplayPlayback(const ReplayOptions& options) : options_(options), log_(std::make_unique<flightdata::IgcLog>()) {
    const std::string file = options_.log_file.string();
    flightdata::IgcReading reading = flightdata::read_igc_file(options_.log_file);
    // Only the first five of the reader's errors go into the message, one per line.
    if (!reading.usable()) {
        std::string text;
        for (size_t i = 0; i < reading.errors.size() && i < 5; ++i)
            text += (i ? "\n" : "") + flightdata::message(reading.errors[i]);
        throw HostError(text);
    }
    *log_ = std::move(reading.log);
    for (const flightdata::FileProblem& warning : reading.warnings) facts_.warnings.push_back(flightdata::message(warning));
    // A usable reading can still hold no B records, and that is refused here.
    if (log_->fixes.empty()) throw HostError(file + ": no fixes (B records): there is no flight to replay");

    // The glider: the one asked for, else the log's when the library has it, else the built-in polar.
    std::optional<ChosenGlider> chosen;
    facts_.logged_glider = log_->header.glider_type;
    if (!options_.glider_file.empty()) {
        chosen = choose_glider(fs::absolute(options_.glider_file).string(), 0.0, fs::path("/"));
        facts_.polar = "the polar file " + options_.glider_file.string();
    } else if (!options_.polar.empty()) {
        chosen = choose_library_glider(options_.polar, 0.0);
        facts_.polar = "the library's " + chosen->name + ", as asked";
    } else if (const auto name = match_glider_name(log_->header.glider_type, library_glider_names())) {
        chosen = choose_library_glider(*name, 0.0);
        facts_.polar = "the library's " + *name + ", the log's glider \"" + log_->header.glider_type + "\"";
    } else {
        facts_.polar = "the flight computer's built-in polar: " +
                        (log_->header.glider_type.empty() ? std::string("the log names no glider")
                                                         : "no glider of the library is \"" + log_->header.glider_type + "\"");
    }
    // Without a chosen glider the settings keep their default polar and glider_file_text_ stays
    // empty, so start() writes no glider file.
    ReplaySettings settings;
    settings.qnh_hpa = options_.qnh_hpa;
    if (chosen) {
        settings.polar = chosen->polar;
        glider_file_text_ = chosen->file_text;
        facts_.glider = glider_title(*chosen);
    }

    // The flight appends its own warnings to facts_.warnings.
    flight_ = std::make_unique<ReplayFlight>(*log_, settings, facts_.warnings);
    if (flight_->empty()) throw HostError(file + ": no fix has a place (every B record is marked V): there is no path to replay");
    const ReplayFlight& flight = *flight_;
    // The stretch starts a minute before takeoff, floored to a whole second and never before the
    // track's start. For example, takeoff at 300.2 s gives 240 s, and takeoff at 45.5 s gives
    // max(0, floor(-14.5)) = 0.
    from_s_ = std::max(0.0, std::floor(flight.takeoff_s() - GROUND_MARGIN_S));
    // The stretch ends a minute after landing, or at the track's end if that is sooner; unlike the
    // start it is not floored.
    to_s_ = std::min(flight.track().end_s(), flight.landing_s() + GROUND_MARGIN_S);
    // A time of day before the log's start by more than half a day is the next day's.
    const auto track_time = [&](int32_t utc_s) {
        double t = flight.time_of_utc_s(utc_s);
        if (t < -SECONDS_PER_DAY / 2) t += SECONDS_PER_DAY;
        return t;
    };
    if (options_.from_utc_s) from_s_ = std::floor(track_time(*options_.from_utc_s));
    if (options_.to_utc_s) to_s_ = track_time(*options_.to_utc_s);
    const std::string span = flightdata::igc_time_text(flight.track().start_utc_s()) + " to " +
                             flightdata::igc_time_text(whole_utc_s(flight.utc_s(flight.track().end_s())));
    // The checks require from in [0, end) and to in (from, end], with both from the options or the
    // margins.
    if (from_s_ < 0.0 || from_s_ >= flight.track().end_s())
        throw HostError("--from is not within the log's fixes (" + span + ")");
    if (to_s_ <= from_s_ || to_s_ > flight.track().end_s())
        throw HostError("--to is not after --from within the log's fixes (" + span + ")");

    // The navigator flies the log's declared task unless the landing place was asked for or the
    // log has no task.
    const bool declared_task = log_->task && !options_.to_landing;
    navigator_.emplace(replay_task(*log_, flight, declared_task));
    facts_.goal = replay_task_text(navigator_->progress().task(), declared_task);
    facts_.log_file = options_.log_file;
    facts_.takeoff_utc_s = whole_utc_s(flight.utc_s(flight.takeoff_s()));
    facts_.landing_utc_s = whole_utc_s(flight.utc_s(flight.landing_s()));
    facts_.fixes = log_->fixes.size();
    facts_.true_airspeed_logged = flight.has_true_airspeed();
    facts_.on_gnss_altitude = flight.on_gnss_altitude();
    const auto& fixes = flight.track().fixes();
    // The maximum altitude is taken over all fixes, ground included, and starts from 0. Distance
    // adds the straight leg to each fix after takeoff and at or before landing, so the leg that
    // ends at the first airborne fix still counts.
    for (size_t i = 0; i < fixes.size(); ++i) {
        facts_.max_altitude_m = std::max(facts_.max_altitude_m, flight.altitude_of(fixes[i].altitude_m));
        if (i > 0 && fixes[i].time_s > flight.takeoff_s() && fixes[i].time_s <= flight.landing_s())
            facts_.distance_km +=
                std::hypot(fixes[i].east_m - fixes[i - 1].east_m, fixes[i].north_m - fixes[i - 1].north_m) / METRES_PER_KM;
    }
}

// Writes the glider file into the current folder, truncating any old one. A failed write is caught
// by checking the stream's state after close.
void ReplayPlayback::start(Simulation& simulation) {
    if (!glider_file_text_.empty()) {
        std::ofstream file(GLIDER_FILE_NAME, std::ios::binary | std::ios::trunc);
        file << glider_file_text_;
        file.close();
        if (!file) throw HostError(std::string("cannot write ") + GLIDER_FILE_NAME + " in the gauges' working folder");
    }
    // The simulator's clock shows the log's UTC.
    const int32_t from_utc_s = whole_utc_s(flight_->utc_s(from_s_));
    const int32_t days = from_utc_s / SECONDS_PER_DAY;
    const int32_t time_of_day_s = from_utc_s % SECONDS_PER_DAY;
    simulation.aircraft().set_time_of_day(time_of_day_s / SECONDS_PER_HOUR, time_of_day_s / 60 % 60, time_of_day_s % 60);
    start_ = {flightdata::date_after_days(log_->header.date, days), int64_t(time_of_day_s) * MS_PER_SECOND, 0};
    simulation.aircraft().set(TOKEN_PRESSURE_SETTING_MBAR, options_.qnh_hpa);
}

// Converts a simulated time to UTC by offsetting it from the start's whole second of the day on
// the start's date.
UtcTime ReplayPlayback::utc(int64_t simulated_ms) const {
    return utc_time(start_.date, start_.time_of_day_ms / MS_PER_SECOND, simulated_ms);
}

// Samples the flight at the next frame's track time but stamps the sample with simulated ms.
// entered is set only on a frame whose phase differs from the previous frame's; on the first frame
// last_phase_ is empty, so entered is always set there.
const FlightSample& ReplayPlayback::before_frame(Simulation& simulation) {
    const int64_t now_ms = simulation.next_frame_ms();
    sample_ = flight_->sample(track_s(now_ms));
    sample_.time_ms = now_ms;
    if (sample_.phase != last_phase_) sample_.entered = sample_.phase;
    last_phase_ = sample_.phase;
    // The navigation program reckons once a simulated second, as beside the simulated
    // glider (a fix costs several geodesics). The trace carries its figures, the ones the
    // flight computer reads from its file.
    if (now_ms / MS_PER_SECOND != navigated_second_) {
        navigated_second_ = now_ms / MS_PER_SECOND;
        navigator_->take(GroundFix{sample_.geo_position, now_ms, sample_.ground_speed_kmh, sample_.track_deg}, now_ms);
        navigation_.step(now_ms, navigator_->fix());
    }
    // Between reckonings each frame carries the last fix's goal figures, and they are set before
    // the tokens are written.
    sample_.goal_distance_km = navigator_->fix().goal_distance_km;
    sample_.goal_elevation_m = navigator_->fix().goal_elevation_m;
    write_flight_tokens(sample_, simulation.aircraft());
    return sample_;
}

void ReplayPlayback::after_frame(Simulation& simulation) {
    Panel& panel = simulation.panel();
    // The pilot's MacCready setting, a press a frame while the computer's page shows it.
    if (options_.maccready_ms) {
        const ComputerReading reading =
            read_flight_computer(panel, int(simulation.aircraft().read(TOKEN_UNITS_OF_MEASURE).n));
        if (reading.maccready_page && reading.maccready_ms && std::abs(*reading.maccready_ms - *options_.maccready_ms) > 0.05)
            click_computer_button(panel, *reading.maccready_ms < *options_.maccready_ms ? "up" : "down");
    }
    // Each start press is matched to one exact frame number, so each press happens once.
    for (const ComputerPress& press : COMPUTER_START)
        if (simulation.frames() == press.frame) click_computer_button(panel, press.area);
}
