// Each kind of step: to the flight, the aircraft, the panel and its mouse, the owner's
// snapshots, or a wait for frames.
#include "scenario_player.h"

#include "host/sim/scenario_flight.h"

using namespace scenario;

NavigationMode navigation_before_first_frame(const Scenario& scenario, NavigationMode mode) {
    for (const Step& step : scenario.steps) {
        if (std::holds_alternative<Click>(step.command) || std::holds_alternative<RunFor>(step.command) ||
            std::holds_alternative<RunTo>(step.command))
            break;
        if (const auto* navigation = std::get_if<Navigation>(&step.command)) mode = navigation->mode;
    }
    return mode;
}

ScenarioPlayer::ScenarioPlayer(const Scenario& scenario, Simulation& simulation, const ScenarioPanel& panel,
                               SnapshotRequest snapshot)
    : scenario_(scenario), simulation_(simulation), panel_(panel), snapshot_(std::move(snapshot)) {}

void ScenarioPlayer::fail(const Step& step, const std::string& what) const {
    throw ScenarioError(scenario_.file.string() + ":" + std::to_string(step.line) + ": " + what);
}

GaugeInstance& ScenarioPlayer::gauge_named(const Step& step, const std::string& name) const {
    GaugeInstance* gauge = panel_.gauge_named(name);
    if (gauge == nullptr)
        fail(step, "no gauge \"" + name + "\" on the panel" +
                       (panel_.loaded() ? " (it has " + panel_.module_list() + ")" : " (no panel loaded)"));
    return *gauge;
}

void ScenarioPlayer::press(const Step& step, const std::string& gauge, int x, int y) {
    if (!simulation_.panel().mouse().press(gauge_named(step, gauge), PIXPOINT{x, y}))
        fail(step, gauge + " has no mouse area at " + std::to_string(x) + "," + std::to_string(y));
}

std::optional<ScenarioPlayer::Wait> ScenarioPlayer::next() {
    while (next_step_ < scenario_.steps.size()) {
        const Step& step = scenario_.steps[next_step_];
        if (carry_out(step)) {
            ++next_step_;
            continue;
        }
        if (std::optional<Wait> wait = wait_for(step)) return wait;
        ++next_step_;
    }
    return std::nullopt;
}

bool ScenarioPlayer::carry_out(const Step& step) {
    GliderFlight* flight = simulation_.flight();
    if (flight != nullptr && apply_to_flight(step.command, *flight)) return true;
    Panel& panel = simulation_.panel();
    bool done = true;
    std::visit(
        [&](const auto& c) {
            using C = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<C, SetToken>) simulation_.aircraft().set(c.token, c.value);
            else if constexpr (std::is_same_v<C, SetClock>) simulation_.aircraft().set_clock(c.seconds_of_day);
            else if constexpr (std::is_same_v<C, Failure>) panel.failures().set(c.key, c.active);
            else if constexpr (std::is_same_v<C, Press>) {
                if (panel.mouse().button_held()) fail(step, "a button is held already: release it first");
                press(step, c.gauge, c.x, c.y);
            } else if constexpr (std::is_same_v<C, Drag>) {
                if (!panel.mouse().button_held()) fail(step, "drag needs a button held: press first");
                panel.mouse().drag_to(PIXPOINT{c.x, c.y});
            } else if constexpr (std::is_same_v<C, Release>) panel.mouse().release();
            else if constexpr (std::is_same_v<C, Reinstall>) panel.reinstall(gauge_named(step, c.gauge));
            else if constexpr (std::is_same_v<C, Snapshot>) snapshot_(c);
            else if constexpr (std::is_same_v<C, Click> || std::is_same_v<C, RunFor> || std::is_same_v<C, RunTo>)
                done = false;
        },
        step.command);
    return done;
}

std::optional<ScenarioPlayer::Wait> ScenarioPlayer::wait_for(const Step& step) {
    const int64_t now_ms = simulation_.clock().now_ms();
    if (const auto* click = std::get_if<Click>(&step.command)) {
        // Each click is a press and a release, then one frame.
        if (clicks_done_ == click->times) {
            clicks_done_ = 0;
            return std::nullopt;
        }
        if (simulation_.panel().mouse().button_held()) fail(step, "a button is held already: release it first");
        press(step, click->gauge, click->x, click->y);
        simulation_.panel().mouse().release();
        ++clicks_done_;
        return Wait{simulation_.next_frame_ms(), std::nullopt};
    }
    if (const auto* run = std::get_if<RunFor>(&step.command)) {
        ++next_step_;
        return Wait{now_ms + run->duration_ms, run->until};
    }
    const auto& at = std::get<RunTo>(step.command);
    if (at.time_ms < now_ms) fail(step, "that time has passed");
    ++next_step_;
    return Wait{at.time_ms, std::nullopt};
}

bool ScenarioPlayer::ends_early(const Wait& wait, const FlightSample* sample) {
    // Landed, the glider waits for nothing more.
    return wait.until_phase && sample != nullptr && (sample->entered == wait.until_phase || sample->on_ground);
}
