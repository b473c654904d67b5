// The log read, checked and made into a flight; the frames flown and written out.
#include "replay_runner.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "frame/shared_files.h"
#include "frame/simulator_tokens.h"
#include "frame/units.h"
#include "host/charts/flight_chart_sampler.h"
#include "host/charts/run_pictures.h"
#include "host/core/base/host_error.h"
#include "host/core/panel/panel_config.h"
#include "host/flightdata/igc/igc_date.h"
#include "host/flightdata/igc/igc_log_file.h"
#include "host/flightdata/igc/igc_reader.h"
#include "host/reading/computer_display.h"
#include "host/run/frame_trace.h"
#include "host/scenario/glider_choice.h"
#include "host/sim/flight_earth.h"
#include "host/sim/flight_tokens.h"
#include "host/sim/glider_library.h"
#include "glider_match.h"
#include "navigation/navigation_program.h"

namespace fs = std::filesystem;

namespace {

// The climbs the snapshots show last this long at least, when the flight has such.
constexpr double SNAPSHOT_CLIMB_S = 60.0;
// A snapshot in a climb this far into it (or at its middle when shorter).
constexpr double CLIMB_SNAPSHOT_S = 60.0;

// Built once. The order of these 12 columns must match the values filled into out.flight_values in
// run_frame, because both the trace rows and columns.csv follow it.
const std::vector<TraceColumn>& log_columns() {
    static const std::vector<TraceColumn> columns = {
        {"log_pressure_altitude_m", "", "", "the log's pressure altitude at the fix before the frame", "m"},
        {"log_gnss_altitude_m", "", "", "the log's GNSS altitude at the fix before the frame; nan when it has none", "m"},
        {"log_true_airspeed_kmh", "", "", "the log's true airspeed at the fix before the frame, else its latest K record's; nan when it has none", "km/h"},
        {"log_heading_deg", "", "", "the log's true heading at the fix before the frame, else its latest K record's; nan when it has none", "degrees"},
        {"log_vario_ms", "", "", "the recorder's own vario (total energy where it gives it) at the fix before the frame, else its latest K record's; nan when it has none", "m/s"},
        {"log_wind_from_deg", "", "", "the recorder's own wind: where it blows from, at the fix before the frame, else its latest K record's; nan when it has none", "degrees"},
        {"log_wind_kmh", "", "", "the recorder's own wind's speed, as log_wind_from_deg", "km/h"},
        {"circling", "", "", "1 while the glider circles (turning 4 degrees a second or more), else 0", ""},
        {"turn_rate_deg_s", "", "", "the track's turn over the second, clockwise positive", "degrees/s"},
        {"wind_from_deg", "", "", "the wind worked out so far: where it blows from; nan before the first", "degrees"},
        {"wind_kmh", "", "", "its speed; nan before the first", "km/h"},
        {"wind_quality", "", "", "how far to trust it, 0 to 1; nan before the first", ""},
    };
    return columns;
}

int32_t whole_utc_s(double utc_s) { return int32_t(std::floor(utc_s)); }

}  // namespace

// Made fresh for each run. snapshots is sorted by time, and next_snapshot indexes the first one
// not yet taken. flight_values is one buffer reused for every trace row.
struct ReplayRunner::Outputs {
    std::optional<FrameTrace> trace;
    std::optional<RunPictures> pictures;
    std::optional<FlightChartSampler> chart_sampler;
    std::vector<std::pair<int64_t, std::string>> snapshots;  // (simulated ms, name), in time order
    size_t next_snapshot = 0;
    fs::path out_dir;
    std::vector<double> flight_values;
};

// Only stores the options and the progress callback; the log is read later, in prepare().
ReplayRunner::ReplayRunner(ReplayOptions options, ReplayProgress progress)
    : options_(std::move(options)), progress_(std::move(progress)) {}

// Defined here, where Outputs is a complete type, as the smart pointer holding it requires.
ReplayRunner::~ReplayRunner() = default;

void ReplayRunner::prepare() {
    if (prepared_) return;
    playback_ = std::make_unique<ReplayPlayback>(options_);
    const PanelConfig config = read_panel_config(options_.panel_file);
    // The gauges show the units they are made for, as the live view starts them.
    if (config.units) simulation_.aircraft().set(TOKEN_UNITS_OF_MEASURE, double(*config.units));
    layouts_ = load_panel_layout(simulation_.panel(), config, options_.modules_dir);
    for (size_t w = 0; w < layouts_.size(); ++w)
        for (size_t g = 0; g < layouts_[w].gauges.size(); ++g)
            gauges_.push_back({config.windows[w].gauges[g].module, layouts_[w].gauges[g].gauge});
    const ReplayFlight& flight = playback_->flight();
    result_.facts = playback_->facts();
    result_.date = playback_->log().header.date;
    // The climbs of the stretch replayed, those the variometer is read over.
    for (const ReplayClimb& climb : flight.climbs())
        if (climb.end_s > playback_->from_s() && climb.start_s < playback_->to_s())
            result_.climbs.push_back({climb, whole_utc_s(flight.utc_s(climb.start_s)),
                                      whole_utc_s(flight.utc_s(climb.end_s)), std::nan("")});
    prepared_ = true;
}

// Opens the outputs, copies the log, starts the simulation, plans the snapshots, then flies every
// frame whose time is at or before end_ms.
ReplayResult ReplayRunner::run(const fs::path& out_dir) {
    prepare();
    outputs_ = std::make_unique<Outputs>();
    Outputs& out = *outputs_;
    out.out_dir = out_dir;
    fs::create_directories(out_dir);
    if (options_.trace) {
        out.trace.emplace(out_dir / "trace.csv", log_columns());
        write_trace_columns(out_dir / "columns.csv", gauges_, log_columns());
        result_.files.push_back(out_dir / "trace.csv");
        result_.files.push_back(out_dir / "columns.csv");
    }
    {
        // The log as read: its header, task and fixes, in the format's own layout.
        const flightdata::IgcLog& log = playback_->log();
        flightdata::IgcLogFile copy(out_dir / "flight.igc", log.header, log.task, log.comments);
        for (const flightdata::IgcFix& fix : log.fixes) copy.write_fix(fix);
        copy.close();
        result_.files.push_back(out_dir / "flight.igc");
    }
    if (options_.pictures) out.pictures.emplace(out_dir);
    out.chart_sampler.emplace(gauges_);
    chart_.glider = result_.facts.glider;
    // Called after the outputs exist, since it writes the glider file and sets the clock and
    // altimeter setting that the first frame needs.
    playback_->start(simulation_);
    const ReplayFlight& flight = playback_->flight();
    // Snapshots at the flight's moments.
    const auto at_ms = [&](double t) { return playback_->simulated_ms(t); };
    auto& snapshots = out.snapshots;
    // Snapshots prefer climbs of at least a minute, and fall back to any climb of the stretch when
    // none is that long.
    std::vector<ReplayClimb> climbs;
    for (const ReplayClimbResult& climb : result_.climbs)
        if (climb.climb.end_s - climb.climb.start_s >= SNAPSHOT_CLIMB_S) climbs.push_back(climb.climb);
    if (climbs.empty())
        for (const ReplayClimbResult& climb : result_.climbs) climbs.push_back(climb.climb);
    if (!climbs.empty()) {
        // Places the snapshot a minute into the climb, or halfway through a shorter one. For
        // example, a climb from 100 to 140 s gives 120 s, and one from 100 to 400 s gives 160 s.
        const auto in_climb = [](const ReplayClimb& c) { return c.start_s + std::min(CLIMB_SNAPSHOT_S, (c.end_s - c.start_s) / 2); };
        snapshots.emplace_back(at_ms(in_climb(climbs.front())), "first-climb");
        // Picks the highest average climb; on a tie max_element keeps the first.
        const auto best = std::max_element(climbs.begin(), climbs.end(),
                                           [](const auto& a, const auto& b) { return a.average_ms < b.average_ms; });
        snapshots.emplace_back(at_ms((best->start_s + best->end_s) / 2), "best-climb");
    }
    if (flight.final_glide_s()) snapshots.emplace_back(at_ms(*flight.final_glide_s() + 1.0), "final-glide");
    snapshots.emplace_back(at_ms(flight.landing_s()), "landing");
    // Drops snapshots outside the flown stretch. The stable sort keeps the insertion order of
    // snapshots that share a millisecond.
    std::erase_if(snapshots, [&](const auto& s) { return s.first < 0 || s.first > playback_->end_ms(); });
    std::stable_sort(snapshots.begin(), snapshots.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    while (simulation_.next_frame_ms() <= playback_->end_ms()) run_frame();
    return finish();
}

// The order matters: tokens are written before the panel runs, presses are made after it, and the
// trace then records this frame's sent events. Those events are cleared on every frame, trace or
// not, so no row repeats them.
void ReplayRunner::run_frame() {
    Outputs& out = *outputs_;
    const ReplayFlight& flight = playback_->flight();
    const FlightSample& sample = playback_->before_frame(simulation_);
    const int64_t now_ms = sample.time_ms;
    const double t = playback_->track_s(now_ms);
    simulation_.run_frame();
    playback_->after_frame(simulation_);
    Panel& panel = simulation_.panel();
    const UtcTime utc = playback_->utc(now_ms);
    if (out.trace) {
        const LoggedValues logged = flight.logged(t);
        const ReplayDerived derived = flight.derived(t);
        const double nan = std::nan("");
        out.flight_values = {logged.pressure_altitude_m,
                             logged.gnss_altitude_m,
                             logged.true_airspeed_kmh,
                             logged.heading_deg,
                             logged.vario_ms,
                             logged.wind_from_deg,
                             logged.wind_kmh,
                             derived.circling ? 1.0 : 0.0,
                             derived.turn_rate_deg_s,
                             derived.wind ? wind_from_deg(derived.wind->velocity_ms) : nan,
                             derived.wind ? wind_kmh(derived.wind->velocity_ms) : nan,
                             derived.wind ? derived.wind->quality : nan};
        out.trace->write_row(sample, utc, gauges_, panel.events().sent(), out.flight_values);
    }
    panel.events().clear_sent();
    // The chart draws no target airspeed and no air's own rising speed: a log knows neither.
    FlightSample charted = sample;
    charted.air_rising_ms = std::nan("");
    out.chart_sampler->sample(charted, std::nan(""), simulation_.aircraft(), chart_);
    // Takes every snapshot due by now. The index advances even without pictures so the loop always
    // ends, but only a taken picture is marked on the chart.
    while (out.next_snapshot < out.snapshots.size() && out.snapshots[out.next_snapshot].first <= now_ms) {
        const std::string& name = out.snapshots[out.next_snapshot++].second;
        if (!out.pictures) continue;
        const std::string caption = name + " at " + utc_text(utc) + ", " + pilot_phase_name(sample.phase);
        for (fs::path& file : out.pictures->snapshot(layouts_, name, caption)) result_.files.push_back(std::move(file));
        chart_.snapshots.push_back({double(now_ms) / MS_PER_SECOND, name});
    }
    if (progress_) progress_(now_ms, playback_->end_ms());
}

// Finishes at most once. Before run() has made any outputs it returns the result as prepared.
ReplayResult ReplayRunner::finish() {
    if (finished_ || !outputs_) return result_;
    finished_ = true;
    Outputs& out = *outputs_;
    if (out.trace) out.trace->flush();
    // The variometer's needle over each climb, from the chart's second by second.
    for (ReplayClimbResult& climb : result_.climbs) {
        double sum = 0.0;
        int count = 0;
        for (const ChartSample& point : chart_.samples) {
            const double t = playback_->track_s(int64_t(point.time_s * MS_PER_SECOND));
            if (t >= climb.climb.start_s && t < climb.climb.end_s) sum += point.vario_ms, ++count;
        }
        climb.vario_average_ms = count > 0 ? sum / count : std::nan("");
    }
    if (out.pictures) {
        // The chart's ground and goal arrival are both the landing place's elevation.
        chart_.ground_m = playback_->flight().landing_elevation_m();
        chart_.goal_arrival_m = playback_->flight().landing_elevation_m();
        if (const auto chart = out.pictures->chart(chart_)) result_.files.push_back(*chart);
    }
    result_.simulated_ms = simulation_.clock().now_ms();
    result_.frames = simulation_.frames();
    return result_;
}
