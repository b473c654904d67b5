// Flying a scenario to its end: its panel loaded and the whole scenario checked first,
// then its steps played frame by frame, each frame traced, charted and snapshotted.
#include "scenario_runner.h"

#include <algorithm>

#include "host/flightdata/nmea_writer.h"
#include "host/run/run_clock_text.h"
#include "scenario_start.h"

using namespace scenario;

ScenarioRunner::ScenarioRunner(Scenario scenario, std::filesystem::path modules_dir, ProgressReport progress,
                               RunOutputs outputs)
    : scenario_(std::move(scenario)),
      modules_dir_(std::move(modules_dir)),
      progress_(std::move(progress)),
      outputs_(outputs) {}

void ScenarioRunner::prepare() {
    if (prepared_) return;
    CheckedScenario checked = check_scenario_on(scenario_, simulation_, modules_dir_);
    panel_ = std::move(checked.panel);
    warnings_ = std::move(checked.warnings);
    prepared_ = true;
}

RunResult ScenarioRunner::run(const std::filesystem::path& out_dir) {
    prepare();
    out_dir_ = out_dir;
    std::filesystem::create_directories(out_dir);
    if (outputs_.trace) {
        trace_.emplace(out_dir / "trace.csv");
        write_trace_columns(out_dir / "columns.csv", panel_.gauges);
    }
    if (outputs_.flight_log) log_.emplace(out_dir / "flight.igc");
    log_names_.scenario = scenario_.file.filename().string();
    if (const Step* panel = panel_step(scenario_))
        log_names_.panel = std::get<PanelFile>(panel->command).path.filename().string();
    if (outputs_.pictures) pictures_.emplace(out_dir);
    remaining_fixed_ms_ = 0;
    for (const Step& step : scenario_.steps) {
        if (const auto* run = std::get_if<RunFor>(&step.command)) remaining_fixed_ms_ += run->duration_ms;
        if (const auto* setting = std::get_if<FlightSetting>(&step.command))
            result_.has_goal = result_.has_goal || std::holds_alternative<flight_setting::SetGoal>(*setting) ||
                               std::holds_alternative<flight_setting::FlyTask>(*setting) ||
                               std::holds_alternative<flight_setting::AddTurnpoint>(*setting);
    }
    ScenarioPlayer player = start_scenario(
        scenario_, simulation_, panel_,
        [this](const Snapshot& request) { snapshot(request); }, outputs_.trace);
    try {
        while (const std::optional<ScenarioPlayer::Wait> wait = player.next()) {
            if (player.glider() && !result_.glider)
                log_names_.glider_type = chart_.glider = *(result_.glider = glider_title(*player.glider()));
            play(*wait);
        }
    } catch (...) {
        // A run that stops leaves what it flew whole in its folder: the trace and the log
        // written out before the folder is marked incomplete.
        try {
            if (trace_) trace_->flush();
            if (log_) log_->close();
        } catch (const std::exception&) {
            // The first failure is the one to report.
        }
        throw;
    }
    return finish();
}

RunResult ScenarioRunner::finish() {
    if (finished_) return result_;
    finished_ = true;
    const std::filesystem::path& out_dir = out_dir_;
    if (trace_) {
        trace_->flush();
        result_.files.insert(result_.files.begin(), {out_dir / "trace.csv", out_dir / "columns.csv"});
    }
    if (log_) {
        log_->close();
        if (log_->written()) result_.files.push_back(log_->path());
    }
    if (pictures_) {
        chart_.ground_m = flight_.air.ground_elevation_m;
        chart_.goal_arrival_m = flight_.pilot.task.goal_elevation_m + flight_.pilot.task.safety_height_m;
        if (const auto chart = pictures_->chart(chart_)) result_.files.push_back(*chart);
    }
    for (const Snapshot& pending : pending_)
        result_.snapshots_not_taken.push_back(
            pending.name + (pending.on ? " (on " + std::string(pilot_phase_name(*pending.on)) + ")" : ""));
    result_.simulated_ms = simulation_.clock().now_ms();
    result_.frames = simulation_.frames();
    result_.last = flight_.sample();
    return result_;
}

void ScenarioRunner::play(const ScenarioPlayer::Wait& wait) {
    const int64_t started_ms = simulation_.clock().now_ms();
    wait_ = wait;
    wait_started_ms_ = started_ms;
    wait_started_km_ = flight_.sample().goal_distance_km;
    while (simulation_.next_frame_ms() <= wait.until_ms) {
        run_frame();
        if (ScenarioPlayer::ends_early(wait, &flight_.sample())) break;
    }
    // A run's own time counts no more among the runs to come.
    if (wait.until_ms - started_ms > 0 && remaining_fixed_ms_ > 0)
        remaining_fixed_ms_ = std::max<int64_t>(0, remaining_fixed_ms_ - (wait.until_ms - started_ms));
    wait_.reset();
}

int64_t ScenarioRunner::expected_end_ms(const FlightSample& sample) const {
    if (!wait_) return sample.time_ms + remaining_fixed_ms_;
    const int64_t limit_ms = wait_->until_ms;
    int64_t end_ms = limit_ms;
    // A run until arrival ends when the glider is there: reckoned from its progress so far.
    const double covered_km = wait_started_km_ - sample.goal_distance_km;
    const int64_t elapsed_ms = sample.time_ms - wait_started_ms_;
    if (wait_->until_phase == PilotPhase::Arrived && covered_km > 0.1 && elapsed_ms > 0) {
        const double rest_ms = double(elapsed_ms) * sample.goal_distance_km / covered_km;
        end_ms = std::min(limit_ms, sample.time_ms + int64_t(rest_ms));
    }
    const int64_t this_run_ms = wait_->until_ms - wait_started_ms_;
    return end_ms + std::max<int64_t>(0, remaining_fixed_ms_ - this_run_ms);
}

void ScenarioRunner::run_frame() {
    simulation_.run_frame();
    const FlightSample& sample = flight_.sample();
    // Frame n (from 1) is traced when n - 1 is a multiple of trace_every.
    if (trace_ && (simulation_.frames() - 1) % std::max(1, outputs_.trace_every) == 0) {
        trace_->write_row(sample, simulation_.utc(), panel_.gauges, simulation_.panel().events().sent());
        simulation_.panel().events().clear_sent();
    } else if (!trace_) {
        simulation_.panel().events().clear_sent();
    }
    if (const std::optional<FlightSecond> second = seconds_.frame(sample, simulation_.utc())) {
        if (log_) log_->record(*second, flight_, log_names_);
        if (outputs_.nmea) outputs_.nmea->send(flightdata::nmea_sentences(nmea_fix(*second)));
    }
    note_phases(sample);
    if (pictures_)
        chart_sampler_.sample(sample, flight_.controls.airspeed_kmh, simulation_.aircraft(), chart_);
    if (progress_) progress_(sample.time_ms, expected_end_ms(sample));
}

void ScenarioRunner::note_phases(const FlightSample& sample) {
    std::optional<PilotPhase> entered = sample.entered;
    if (simulation_.frames() == 1 && !entered) entered = sample.phase;  // the first frame's moment
    if (entered) {
        const PilotPhase phase = *entered;
        const bool first = std::none_of(result_.first_entered_ms.begin(), result_.first_entered_ms.end(),
                                        [&](const auto& seen) { return seen.first == phase; });
        if (first) result_.first_entered_ms.emplace_back(phase, sample.time_ms);
        if (phase == PilotPhase::Arrived && !result_.arrival_height_m)
            result_.arrival_height_m = sample.altitude_m - sample.goal_elevation_m;
    }
    // Snapshots taken after the frame they name: the next one, or the pilot's moment.
    for (auto pending = pending_.begin(); pending != pending_.end();) {
        if (!pending->on || pending->on == sample.entered) {
            take_snapshot(*pending);
            pending = pending_.erase(pending);
        } else {
            ++pending;
        }
    }
}

void ScenarioRunner::snapshot(const Snapshot& request) {
    // Before the first frame nothing is shown yet: that snapshot waits for the frame.
    if (request.on || simulation_.frames() == 0)
        pending_.push_back(request);
    else
        take_snapshot(request);
}

void ScenarioRunner::take_snapshot(const Snapshot& request) {
    if (!pictures_) return;
    const FlightSample& sample = flight_.sample();
    const std::string caption = !request.captioned ? std::string()
                                : request.name + " at " + clock_text(sample.time_ms) + ", " +
                                      (sample.pilot_on ? pilot_phase_name(sample.phase) : "pilot off");
    for (std::filesystem::path& file : pictures_->snapshot(panel_.layouts, request.name, caption))
        result_.files.push_back(std::move(file));
    chart_.snapshots.push_back({double(sample.time_ms) / 1000.0, request.name});
}
