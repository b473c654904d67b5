// Each kind of step: to the flight, the aircraft, the panel and its mouse, the owner's
// snapshots, or a wait for frames.
#include "scenario_player.h"

#include <fstream>

#include "frame/shared_files.h"
#include "host/core/base/host_error.h"
#include "host/core/base/overloaded.h"
#include "scenario_preconditions.h"

using namespace scenario;

NavigationMode navigation_before_first_frame(const Scenario& scenario, NavigationMode mode) {
    for (const Step& step : scenario.steps) {
        if (takes_frames(step.command)) break;
        if (const auto* setting = std::get_if<FlightSetting>(&step.command))
            if (const auto* navigation = std::get_if<Navigation>(setting)) mode = navigation->mode;
    }
    return mode;
}

ScenarioPlayer::ScenarioPlayer(const Scenario& scenario, Simulation& simulation, const ScenarioPanel& panel,
                               SnapshotRequest snapshot)
    : scenario_(scenario), simulation_(simulation), panel_(panel), snapshot_(std::move(snapshot)) {}

void ScenarioPlayer::require(const Step& step, const std::optional<std::string>& problem) const {
    if (problem) throw ScenarioError(Problem{scenario_.file, step.line, *problem});
}

GaugeInstance& ScenarioPlayer::gauge_named(const Step& step, const std::string& name) const {
    require(step, gauge_missing(panel_, name));
    return *panel_.gauge_named(name);
}

void ScenarioPlayer::press(const Step& step, const std::string& name, const std::string& area, int x, int y) {
    MouseDelivery& mouse = simulation_.panel().mouse();
    require(step, button_held_already(mouse.button_held()));
    GaugeInstance& gauge = gauge_named(step, name);
    require(step, named_area_missing(gauge, name, area));
    const PIXPOINT point = face_point(gauge, area, x, y);
    require(step, mouse_area_missing(gauge, name, point.x, point.y));
    // The area is there, yet the gauge may not take the press: not installed after a
    // reinstall that failed, or its mouse areas unregistered for now.
    if (!mouse.press(gauge, point)) require(step, name + " takes no mouse input now");
}

void ScenarioPlayer::choose(const Step& step, const ChooseGlider& choice) {
    try {
        glider_ = choose_glider(choice.glider, choice.ballast_l, scenario_.file);
    } catch (const HostError& e) {
        require(step, e.what());
    }
    std::ofstream file(GLIDER_FILE_NAME, std::ios::binary | std::ios::trunc);
    file << glider_->file_text;
    file.close();
    if (!file) require(step, std::string("cannot write ") + GLIDER_FILE_NAME + " in the gauges' working folder");
    if (GliderFlight* flight = simulation_.flight()) flight->polar = glider_->polar;
}

std::optional<ScenarioPlayer::Wait> ScenarioPlayer::next() {
    while (next_step_ < scenario_.steps.size()) {
        const Outcome outcome = carry_out(scenario_.steps[next_step_]);
        if (outcome.done) ++next_step_;
        if (outcome.wait) return outcome.wait;
    }
    return std::nullopt;
}

ScenarioPlayer::Outcome ScenarioPlayer::carry_out(const Step& step) {
    Panel& panel = simulation_.panel();
    return std::visit(
        overloaded{
            [&](const PanelFile&) { return Outcome{}; },  // loaded already
            [&](const ChooseGlider& c) {
                choose(step, c);
                return Outcome{};
            },
            [&](const FlightSetting& c) {
                if (GliderFlight* flight = simulation_.flight()) apply_to_flight(c, *flight);
                return Outcome{};
            },
            [&](const SetClock& c) {
                simulation_.aircraft().set_clock(c.seconds_of_day);
                return Outcome{};
            },
            [&](const SetToken& c) {
                simulation_.aircraft().set(c.token, c.value);
                return Outcome{};
            },
            [&](const Failure& c) {
                panel.failures().set(c.key, c.active);
                return Outcome{};
            },
            [&](const Click& c) { return click(step, c); },
            [&](const Press& c) {
                press(step, c.gauge, c.area, c.x, c.y);
                return Outcome{};
            },
            [&](const Drag& c) {
                require(step, no_button_held(panel.mouse().button_held()));
                panel.mouse().drag_to(PIXPOINT{c.x, c.y});
                return Outcome{};
            },
            [&](const Release&) {
                panel.mouse().release();
                return Outcome{};
            },
            [&](const Reinstall& c) {
                panel.reinstall(gauge_named(step, c.gauge));
                return Outcome{};
            },
            [&](const Snapshot& c) {
                snapshot_(c);
                return Outcome{};
            },
            [&](const RunFor& c) {
                return Outcome{Wait{simulation_.clock().now_ms() + c.duration_ms, c.until}};
            },
            [&](const RunTo& c) {
                require(step, time_passed(c.time_ms, simulation_.clock().now_ms()));
                return Outcome{Wait{c.time_ms, std::nullopt}};
            },
        },
        step.command);
}

ScenarioPlayer::Outcome ScenarioPlayer::click(const Step& step, const Click& c) {
    // Each click is a press and a release, then one frame.
    if (clicks_done_ == c.times) {
        clicks_done_ = 0;
        return Outcome{};
    }
    press(step, c.gauge, c.area, c.x, c.y);
    simulation_.panel().mouse().release();
    ++clicks_done_;
    return Outcome{Wait{simulation_.next_frame_ms(), std::nullopt}, false};
}

bool ScenarioPlayer::ends_early(const Wait& wait, const FlightSample* sample) {
    // Landed, the glider waits for nothing more.
    return wait.until_phase && sample != nullptr && (sample->entered == wait.until_phase || sample->on_ground);
}
