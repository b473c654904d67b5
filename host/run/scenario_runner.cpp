// Carrying out a scenario's steps: flight commands go to the flight, the rest to the
// panel, the mouse, the snapshots and the clock.
#include "scenario_runner.h"

#include "host/core/host_error.h"
#include "host/core/panel_config.h"
#include "host/sim/scenario_flight.h"
#include "element_names.h"

using namespace scenario;

ScenarioRunner::ScenarioRunner(Scenario scenario, std::filesystem::path modules_dir, std::filesystem::path out_dir,
                               ProgressReport progress, RunOutputs outputs)
    : scenario_(std::move(scenario)),
      modules_dir_(std::move(modules_dir)),
      out_dir_(std::move(out_dir)),
      progress_(std::move(progress)),
      outputs_(outputs),
      pictures_(out_dir_) {
    if (outputs_.trace) trace_.emplace(out_dir_ / "trace.csv");
    flight_.sample_required_altitude = outputs_.trace;
    // The time the runs add up to, for the progress report (a run may end early).
    int64_t time_ms = 0;
    for (const Step& step : scenario_.steps) {
        if (const auto* run = std::get_if<RunFor>(&step.command)) time_ms += run->duration_ms;
        if (const auto* at = std::get_if<RunTo>(&step.command)) time_ms = std::max(time_ms, at->time_ms);
    }
    planned_ms_ = time_ms;
}

void ScenarioRunner::fail(const Step& step, const std::string& what) const {
    throw ScenarioError(scenario_.file.string() + ":" + std::to_string(step.line) + ": " + what);
}

RunResult ScenarioRunner::run() {
    flight_.step_to(simulation_.clock().now_ms());
    for (const Step& step : scenario_.steps) execute(step);
    if (trace_) trace_->flush();
    if (outputs_.pictures)
        if (const auto chart = pictures_.chart(chart_)) result_.snapshots.push_back(*chart);
    result_.simulated_ms = simulation_.clock().now_ms();
    result_.frames = simulation_.frames();
    return result_;
}

void ScenarioRunner::load_panel(const Step& step, const std::filesystem::path& file) {
    if (!layouts_.empty()) fail(step, "the panel is loaded already");
    if (simulation_.frames() > 0) fail(step, "the panel must be loaded before the first frame runs");
    const std::filesystem::path path = file.is_absolute() ? file : scenario_.file.parent_path() / file;
    PanelConfig config;
    try {
        config = read_panel_config(path);
        layouts_ = load_panel_layout(panel_, config, modules_dir_);
    } catch (const HostError& e) {
        fail(step, e.what());
    }
    // Scenarios name a gauge by its module; the configuration's entries say which is which.
    for (size_t w = 0; w < layouts_.size(); ++w)
        for (size_t g = 0; g < layouts_[w].gauges.size(); ++g)
            gauges_.push_back({config.windows[w].gauges[g].module, layouts_[w].gauges[g].gauge});
}

GaugeInstance& ScenarioRunner::gauge_named(const Step& step, const std::string& name) {
    for (const TracedGauge& traced : gauges_)
        if (traced.module == name || traced.gauge->gauge_name() == name) return const_cast<GaugeInstance&>(*traced.gauge);
    std::string known;
    for (const TracedGauge& traced : gauges_) known += (known.empty() ? "" : ", ") + traced.module;
    fail(step, "no gauge \"" + name + "\" on the panel" + (known.empty() ? " (no panel loaded)" : " (it has " + known + ")"));
}

void ScenarioRunner::execute(const Step& step) {
    if (apply_to_flight(step.command, flight_)) return;
    std::visit(
        [&](const auto& c) {
            using C = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<C, PanelFile>) load_panel(step, c.path);
            else if constexpr (std::is_same_v<C, SetToken>) simulation_.aircraft().set(c.token, c.value);
            else if constexpr (std::is_same_v<C, Failure>) panel_.failures().set(c.key, c.active);
            else if constexpr (std::is_same_v<C, Click>) {
                GaugeInstance& gauge = gauge_named(step, c.gauge);
                for (int i = 0; i < c.times; ++i) {
                    if (!panel_.mouse().press(gauge, PIXPOINT{c.x, c.y}))
                        fail(step, c.gauge + " has no mouse area at " + std::to_string(c.x) + "," + std::to_string(c.y));
                    panel_.mouse().release();
                    run_frame();
                }
            } else if constexpr (std::is_same_v<C, Press>) {
                if (panel_.mouse().button_held()) fail(step, "a button is held already: release it first");
                if (!panel_.mouse().press(gauge_named(step, c.gauge), PIXPOINT{c.x, c.y}))
                    fail(step, c.gauge + " has no mouse area at " + std::to_string(c.x) + "," + std::to_string(c.y));
            } else if constexpr (std::is_same_v<C, Drag>) {
                if (!panel_.mouse().button_held()) fail(step, "drag needs a button held: press first");
                panel_.mouse().drag_to(PIXPOINT{c.x, c.y});
            } else if constexpr (std::is_same_v<C, Release>) panel_.mouse().release();
            else if constexpr (std::is_same_v<C, Snapshot>) {
                if (layouts_.empty()) fail(step, "a snapshot needs a panel: load one with \"panel FILE\" first");
                if (c.on) pending_.push_back({c.name, *c.on});
                else take_snapshot(c.name);
            } else if constexpr (std::is_same_v<C, RunFor>) run_to(simulation_.clock().now_ms() + c.duration_ms, c.until);
            else if constexpr (std::is_same_v<C, RunTo>) {
                if (c.time_ms < simulation_.clock().now_ms()) fail(step, "that time has passed");
                run_to(c.time_ms, std::nullopt);
            }
        },
        step.command);
}

void ScenarioRunner::run_to(int64_t end_ms, std::optional<PilotPhase> until) {
    while (simulation_.next_frame_ms() <= end_ms) {
        run_frame();
        const FlightSample& sample = flight_.sample();
        if (until && (sample.entered == until || sample.on_ground)) break;  // landed: nothing more comes
    }
}

void ScenarioRunner::run_frame() {
    simulation_.run_frame();
    const FlightSample& sample = flight_.sample();
    if (trace_) trace_->write_row(sample, gauges_, panel_.events().sent());
    panel_.events().clear_sent();

    if (sample.entered) {
        const PilotPhase phase = *sample.entered;
        result_.first_entered_ms.emplace(phase, sample.time_ms);
        if (phase == PilotPhase::Arrived) result_.arrival_height_m = sample.altitude_m - sample.goal_elevation_m;
        for (auto pending = pending_.begin(); pending != pending_.end();) {
            if (pending->phase == phase) {
                take_snapshot(pending->name);
                pending = pending_.erase(pending);
            } else {
                ++pending;
            }
        }
    }
    if (outputs_.pictures && (chart_.empty() || sample.time_ms / 1000 != int64_t(chart_.back().time_s)))
        sample_chart(sample);
    if (progress_) progress_(sample.time_ms, planned_ms_);
}

void ScenarioRunner::take_snapshot(const std::string& name) {
    if (!outputs_.pictures) return;
    for (std::filesystem::path& file : pictures_.snapshot(layouts_, name)) result_.snapshots.push_back(std::move(file));
}

const ElementState* ScenarioRunner::element_of(std::string_view module, std::string_view name) const {
    for (const TracedGauge& traced : gauges_)
        if (traced.module == module) return element_named(*traced.gauge, name);
    return nullptr;
}

void ScenarioRunner::sample_chart(const FlightSample& sample) {
    // The variometer's needle and the flight computer's PULL/PUSH column, when on the panel.
    const ElementState* needle = element_of("QT.VRX-80", "needle");
    const ElementState* command = element_of("QT.T-KOR", "speed_command");
    // The variometer's needle value counts 1/256 m/s, as the vertical speed token does.
    chart_.push_back({double(sample.time_ms / 1000), sample.altitude_m, needle ? needle->value / 256.0 : 0.0,
                      sample.air_rising_ms, command ? double(std::max(0, command->picture)) : 0.0});
}
