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

// Before takeoff and after landing the replay shows this much of the ground.
constexpr double GROUND_MARGIN_S = 60.0;
// The flight computer's start: on with its knob, then (once it has started up) GO to its
// wind page and on to the MacCready page, as a pilot switches it on before takeoff.
struct ComputerPress {
    int64_t frame;
    const char* area;
};
constexpr ComputerPress COMPUTER_START[] = {{1, "knob"}, {1 + 4 * FRAMES_PER_SECOND, "GO"}, {2 + 4 * FRAMES_PER_SECOND, "right"}};
// The climbs the snapshots show last this long at least, when the flight has such.
constexpr double SNAPSHOT_CLIMB_S = 60.0;
// A snapshot in a climb this far into it (or at its middle when shorter).
constexpr double CLIMB_SNAPSHOT_S = 60.0;

const std::vector<TraceColumn>& log_columns() {
    static const std::vector<TraceColumn> columns = {
        {"log_pressure_altitude_m", "", "", "the log's pressure altitude at the fix before the frame", "m"},
        {"log_gnss_altitude_m", "", "", "the log's GNSS altitude at the fix before the frame; nan when it has none", "m"},
        {"log_true_airspeed_kmh", "", "", "the log's true airspeed at the fix before the frame; nan when it has none", "km/h"},
        {"log_heading_deg", "", "", "the log's true heading at the fix before the frame; nan when it has none", "degrees"},
        {"log_vario_ms", "", "", "the log's own vario at the fix before the frame; nan when it has none", "m/s"},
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

struct ReplayRunner::Outputs {
    std::optional<FrameTrace> trace;
    std::optional<RunPictures> pictures;
    std::optional<FlightChartSampler> chart_sampler;
    NavigationProgram navigation;
    std::vector<std::pair<int64_t, std::string>> snapshots;  // (simulated ms, name), in time order
    size_t next_snapshot = 0;
    std::optional<PilotPhase> last_phase;
    fs::path out_dir;
    UtcTime start;
    std::vector<double> flight_values;
};

ReplayRunner::ReplayRunner(ReplayOptions options, ReplayProgress progress)
    : options_(std::move(options)), progress_(std::move(progress)) {}

ReplayRunner::~ReplayRunner() = default;

void ReplayRunner::prepare() {
    if (prepared_) return;
    const std::string file = options_.log_file.string();
    flightdata::IgcReading reading = flightdata::read_igc_file(options_.log_file);
    if (!reading.usable()) {
        std::string text;
        for (size_t i = 0; i < reading.errors.size() && i < 5; ++i)
            text += (i ? "\n" : "") + flightdata::message(reading.errors[i]);
        throw HostError(text);
    }
    log_ = std::move(reading.log);
    for (const flightdata::FileProblem& warning : reading.warnings) result_.warnings.push_back(flightdata::message(warning));
    if (log_.fixes.empty()) throw HostError(file + ": no fixes (B records): there is no flight to replay");

    // The glider: the one asked for, else the log's when the library has it, else the built-in polar.
    std::optional<ChosenGlider> chosen;
    result_.logged_glider = log_.header.glider_type;
    if (!options_.glider_file.empty()) {
        chosen = choose_glider(fs::absolute(options_.glider_file).string(), 0.0, fs::path("/"));
        result_.polar = "the polar file " + options_.glider_file.string();
    } else if (!options_.polar.empty()) {
        chosen = choose_library_glider(options_.polar, 0.0);
        result_.polar = "the library's " + chosen->name + ", as asked";
    } else if (const auto name = match_glider_name(log_.header.glider_type, library_glider_names())) {
        chosen = choose_library_glider(*name, 0.0);
        result_.polar = "the library's " + *name + ", the log's glider \"" + log_.header.glider_type + "\"";
    } else {
        result_.polar = "the flight computer's built-in polar: " +
                        (log_.header.glider_type.empty() ? std::string("the log names no glider")
                                                         : "no glider of the library is \"" + log_.header.glider_type + "\"");
    }
    ReplaySettings settings;
    settings.qnh_hpa = options_.qnh_hpa;
    if (chosen) {
        settings.polar = chosen->polar;
        glider_file_text_ = chosen->file_text;
        result_.glider = glider_title(*chosen);
    }

    flight_ = std::make_unique<ReplayFlight>(log_, settings, result_.warnings);
    if (flight_->empty()) throw HostError(file + ": no fix has a place (every B record is marked V): there is no path to replay");
    const ReplayFlight& flight = *flight_;
    from_s_ = std::max(0.0, std::floor(flight.takeoff_s() - GROUND_MARGIN_S));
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
    if (from_s_ < 0.0 || from_s_ >= flight.track().end_s())
        throw HostError("--from is not within the log's fixes (" + span + ")");
    if (to_s_ <= from_s_ || to_s_ > flight.track().end_s())
        throw HostError("--to is not after --from within the log's fixes (" + span + ")");

    const PanelConfig config = read_panel_config(options_.panel_file);
    layouts_ = load_panel_layout(simulation_.panel(), config, options_.modules_dir);
    for (size_t w = 0; w < layouts_.size(); ++w)
        for (size_t g = 0; g < layouts_[w].gauges.size(); ++g)
            gauges_.push_back({config.windows[w].gauges[g].module, layouts_[w].gauges[g].gauge});

    result_.log_file = options_.log_file;
    result_.date = log_.header.date;
    result_.takeoff_utc_s = whole_utc_s(flight.utc_s(flight.takeoff_s()));
    result_.landing_utc_s = whole_utc_s(flight.utc_s(flight.landing_s()));
    result_.fixes = log_.fixes.size();
    result_.true_airspeed_logged = flight.has_true_airspeed();
    result_.on_gnss_altitude = flight.on_gnss_altitude();
    const auto& fixes = flight.track().fixes();
    for (size_t i = 0; i < fixes.size(); ++i) {
        result_.max_altitude_m = std::max(result_.max_altitude_m, flight.altitude_of(fixes[i].altitude_m));
        if (i > 0 && fixes[i].time_s > flight.takeoff_s() && fixes[i].time_s <= flight.landing_s())
            result_.distance_km +=
                std::hypot(fixes[i].east_m - fixes[i - 1].east_m, fixes[i].north_m - fixes[i - 1].north_m) / METRES_PER_KM;
    }
    // The climbs of the stretch replayed, those the variometer is read over.
    for (const ReplayClimb& climb : flight.climbs())
        if (climb.end_s > from_s_ && climb.start_s < to_s_)
                result_.climbs.push_back({climb, whole_utc_s(flight.utc_s(climb.start_s)),
                                      whole_utc_s(flight.utc_s(climb.end_s)), std::nan("")});
    prepared_ = true;
}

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
        flightdata::IgcLogFile copy(out_dir / "flight.igc", log_.header, log_.task, log_.comments);
        for (const flightdata::IgcFix& fix : log_.fixes) copy.write_fix(fix);
        copy.close();
        result_.files.push_back(out_dir / "flight.igc");
    }
    if (options_.pictures) out.pictures.emplace(out_dir);
    out.chart_sampler.emplace(gauges_);
    chart_.glider = result_.glider;
    if (!glider_file_text_.empty()) {
        std::ofstream file(GLIDER_FILE_NAME, std::ios::binary | std::ios::trunc);
        file << glider_file_text_;
        file.close();
        if (!file) throw HostError(std::string("cannot write ") + GLIDER_FILE_NAME + " in the gauges' working folder");
    }
    const ReplayFlight& flight = *flight_;
    // The simulator's clock shows the log's UTC.
    const int32_t from_utc_s = whole_utc_s(flight.utc_s(from_s_));
    const int32_t days = from_utc_s / SECONDS_PER_DAY;
    const int32_t time_of_day_s = from_utc_s % SECONDS_PER_DAY;
    simulation_.aircraft().set_time_of_day(time_of_day_s / SECONDS_PER_HOUR, time_of_day_s / 60 % 60, time_of_day_s % 60);
    out.start = {flightdata::date_after_days(log_.header.date, days), int64_t(time_of_day_s) * MS_PER_SECOND, 0};
    simulation_.aircraft().set(TOKEN_PRESSURE_SETTING_MBAR, options_.qnh_hpa);
    // Snapshots at the flight's moments.
    const auto at_ms = [&](double t) { return int64_t(std::llround((t - from_s_) * MS_PER_SECOND)); };
    auto& snapshots = out.snapshots;
    std::vector<ReplayClimb> climbs;
    for (const ReplayClimb& climb : flight.climbs())
        if (climb.end_s - climb.start_s >= SNAPSHOT_CLIMB_S) climbs.push_back(climb);
    if (climbs.empty()) climbs = flight.climbs();
    if (!climbs.empty()) {
        const auto in_climb = [](const ReplayClimb& c) { return c.start_s + std::min(CLIMB_SNAPSHOT_S, (c.end_s - c.start_s) / 2); };
        snapshots.emplace_back(at_ms(in_climb(climbs.front())), "first-climb");
        const auto best = std::max_element(climbs.begin(), climbs.end(),
                                           [](const auto& a, const auto& b) { return a.average_ms < b.average_ms; });
        snapshots.emplace_back(at_ms((best->start_s + best->end_s) / 2), "best-climb");
    }
    if (flight.final_glide_s()) snapshots.emplace_back(at_ms(*flight.final_glide_s() + 1.0), "final-glide");
    snapshots.emplace_back(at_ms(flight.landing_s()), "landing");
    std::erase_if(snapshots, [&](const auto& s) { return s.first < 0 || s.first > at_ms(to_s_); });
    std::stable_sort(snapshots.begin(), snapshots.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    const int64_t end_ms = at_ms(to_s_);
    while (simulation_.next_frame_ms() <= end_ms) run_frame();
    return finish();
}

void ReplayRunner::run_frame() {
    Outputs& out = *outputs_;
    const ReplayFlight& flight = *flight_;
    const int64_t now_ms = simulation_.next_frame_ms();
    const double t = from_s_ + double(now_ms) / MS_PER_SECOND;
    FlightSample sample = flight.sample(t);
    sample.time_ms = now_ms;
    if (sample.phase != out.last_phase) sample.entered = sample.phase;
    out.last_phase = sample.phase;
    write_flight_tokens(sample, simulation_.aircraft());
    if (out.navigation.due(now_ms)) {
        NavigationFix fix;
        fix.goal_elevation_m = sample.goal_elevation_m;
        fix.goal_distance_km = sample.goal_distance_km;
        fix.goal_bearing_deg = bearing_deg(flight.landing_m() - sample.position_m);
        fix.track_deg = sample.track_deg;
        fix.ground_speed_kmh = sample.ground_speed_kmh;
        out.navigation.step(now_ms, fix);
    }
    simulation_.run_frame();
    Panel& panel = simulation_.panel();
    // The pilot's MacCready setting, a press a frame while the computer's page shows it.
    if (options_.maccready_ms) {
        const ComputerReading reading =
            read_flight_computer(panel, int(simulation_.aircraft().read(TOKEN_UNITS_OF_MEASURE).n));
        if (reading.maccready_page && reading.maccready_ms && std::abs(*reading.maccready_ms - *options_.maccready_ms) > 0.05)
            click_computer_button(panel, *reading.maccready_ms < *options_.maccready_ms ? "up" : "down");
    }
    // The flight computer switched on as a pilot does before takeoff, and on to its MacCready page.
    for (const ComputerPress& press : COMPUTER_START)
        if (simulation_.frames() == press.frame) click_computer_button(panel, press.area);
    const UtcTime utc = utc_time(out.start.date, out.start.time_of_day_ms / MS_PER_SECOND, now_ms);
    if (out.trace) {
        const LoggedValues logged = flight.logged(t);
        const ReplayDerived derived = flight.derived(t);
        const double nan = std::nan("");
        out.flight_values = {logged.pressure_altitude_m,
                             logged.gnss_altitude_m,
                             logged.true_airspeed_kmh,
                             logged.heading_deg,
                             logged.vario_ms,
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
    while (out.next_snapshot < out.snapshots.size() && out.snapshots[out.next_snapshot].first <= now_ms) {
        const std::string& name = out.snapshots[out.next_snapshot++].second;
        if (!out.pictures) continue;
        const std::string caption = name + " at " + utc_text(utc) + ", " + pilot_phase_name(sample.phase);
        for (fs::path& file : out.pictures->snapshot(layouts_, name, caption)) result_.files.push_back(std::move(file));
        chart_.snapshots.push_back({double(now_ms) / MS_PER_SECOND, name});
    }
    if (progress_) progress_(now_ms, int64_t(std::llround((to_s_ - from_s_) * MS_PER_SECOND)));
}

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
            const double t = from_s_ + point.time_s;
            if (t >= climb.climb.start_s && t < climb.climb.end_s) sum += point.vario_ms, ++count;
        }
        climb.vario_average_ms = count > 0 ? sum / count : std::nan("");
    }
    if (out.pictures) {
        chart_.ground_m = flight_->landing_elevation_m();
        chart_.goal_arrival_m = flight_->landing_elevation_m();
        if (const auto chart = out.pictures->chart(chart_)) result_.files.push_back(*chart);
    }
    result_.simulated_ms = simulation_.clock().now_ms();
    result_.frames = simulation_.frames();
    return result_;
}
