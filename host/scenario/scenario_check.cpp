// Walking a scenario's steps as the player would, without flying: a panel loaded once and
// first, a goal for a pilot who flies, gauges and mouse areas that exist, a button held
// before it is dragged, times that have not passed.
#include "scenario_check.h"

#include <cstdio>
#include <set>

#include "glider_choice.h"
#include "host/core/base/frame_clock.h"
#include "host/core/base/hex_text.h"
#include "host/core/base/host_error.h"
#include "host/core/panel/gauge_reads.h"
#include "host/run/run_clock_text.h"
#include "host/run/simulation.h"
#include "host/sim/air_mass.h"
#include "scenario_preconditions.h"

using namespace scenario;

namespace {

class Checker {
public:
    Checker(const Scenario& scenario, const ScenarioPanel& panel) : scenario_(scenario), panel_(panel) {
        for (const TracedGauge& traced : panel.gauges) {
            read_.merge(tokens_read(*traced.gauge));
            named_.merge(failure_keys(*traced.gauge));
        }
    }

    ScenarioCheck result() {
        if (scenario_.steps.empty()) {
            whole_file("the scenario is empty: it loads no panel and flies nothing");
            return {problems_, warnings_};
        }
        if (panel_step(scenario_) == nullptr) whole_file("no panel: load one with \"panel FILE\" before the first frame");
        for (const Step& step : scenario_.steps) {
            if (takes_frames(step.command)) first_frame();
            // One check for each kind of command: a kind without one does not compile.
            std::visit([&](const auto& c) { check(step, c); }, step.command);
            // Each time is bounded, and so is their sum: the clock and the runner's sums stay in range.
            if (earliest_ms_ > LONGEST_TIME_MS) {
                problem(step, "the scenario runs past " + clock_text(LONGEST_TIME_MS) + " of simulated time here");
                break;
            }
        }
        if (pilot_flies_ && !goal_set_)
            whole_file("no goal: the pilot flies to one; name it with \"goal EAST NORTH ELEVATION\" "
                       "or switch the pilot off with \"pilot off\"");
        return {problems_, warnings_};
    }

private:
    void warn(const Step& step, const std::string& what) {
        warnings_.push_back({scenario_.file, step.line, "warning: " + what});
    }

    void problem(const Step& step, const std::optional<std::string>& what) {
        if (what) problems_.push_back({scenario_.file, step.line, *what});
    }

    void whole_file(const std::string& what) { problems_.push_back({scenario_.file, 0, what}); }

    // The gauge a step names, or null after saying what is wrong.
    GaugeInstance* gauge(const Step& step, const std::string& name) {
        if (!panel_.loaded()) return nullptr;  // said once already
        problem(step, gauge_missing(panel_, name));
        return panel_.gauge_named(name);
    }

    void check_point(const Step& step, const std::string& name, const std::string& area, int x, int y) {
        const GaugeInstance* found = gauge(step, name);
        if (found == nullptr) return;
        if (const std::optional<std::string> missing = named_area_missing(*found, name, area)) return problem(step, missing);
        const PIXPOINT point = face_point(*found, area, x, y);
        problem(step, mouse_area_missing(*found, name, point.x, point.y));
    }

    void first_frame() {
        if (frame_run_) return;
        frame_run_ = true;
        if (pilot_on_ && flight_on_) pilot_flies_ = true;
    }

    // Frames come a frame apart; the time reached is known up to a frame's length.
    void frames_run(int64_t ms) { earliest_ms_ += ms > FRAME_MS ? ms - FRAME_MS : 0; }

    void check(const Step& step, const PanelFile&) {
        if (panel_step(scenario_) != &step) problem(step, "the panel is loaded already");
        else if (frame_run_) problem(step, "the panel must be loaded before the first frame runs");
    }
    // The glider is chosen once, before the first frame, when the flight computer has not
    // read its glider file yet; the glider must be one it takes.
    void check(const Step& step, const ChooseGlider& c) {
        if (glider_chosen_) problem(step, "the glider is chosen already");
        else if (frame_run_) problem(step, "the glider must be chosen before the first frame runs");
        glider_chosen_ = true;
        try {
            choose_glider(c.glider, c.ballast_l, scenario_.file);
        } catch (const HostError& e) {
            problem(step, e.what());
        }
    }
    // Of the flight's settings, the goal and who flies matter here; any of them can be
    // made, but where and when the flight is and whom its log names only before the
    // first frame, when the log begins.
    void check(const Step& step, const FlightSetting& c) {
        const bool log_header = std::holds_alternative<Origin>(c) || std::holds_alternative<StartDate>(c) ||
                                std::holds_alternative<PilotName>(c) || std::holds_alternative<GliderId>(c);
        if (log_header && frame_run_)
            problem(step, "origin, date, pilotname and gliderid must come before the first frame runs");
        if (std::holds_alternative<SetGoal>(c) || std::holds_alternative<FlyTask>(c) || std::holds_alternative<AddTurnpoint>(c))
            goal_set_ = true;
        // The glider is placed in the air: at or below the ground it would be landed, or under it.
        if (const auto* ground = std::get_if<GroundElevation>(&c)) ground_m_ = ground->metres;
        if (const auto* place = std::get_if<PlaceGlider>(&c); place && place->altitude_m <= ground_m_) {
            char text[160];
            std::snprintf(text, sizeof text, "the glider is placed at %g m, %s the ground at %g m: place it above it",
                          place->altitude_m, place->altitude_m == ground_m_ ? "on" : "below", ground_m_);
            problem(step, text);
        }
        if (const auto* pilot = std::get_if<PilotSwitch>(&c)) {
            pilot_on_ = pilot->on;
            if (frame_run_ && pilot->on && flight_on_) pilot_flies_ = true;
        }
        if (const auto* flight = std::get_if<FlightSwitch>(&c)) {
            flight_on_ = flight->on;
            if (frame_run_ && flight->on && pilot_on_) pilot_flies_ = true;
        }
    }
    void check(const Step&, const SetClock&) {}
    void check(const Step& step, const SetToken& c) {
        if (panel_.loaded() && read_.count(c.token) == 0)
            warn(step, "no gauge on the panel reads token " + hex_text(c.token));
    }
    void check(const Step& step, const Failure& c) {
        if (panel_.loaded() && c.active && named_.count(c.key) == 0)
            warn(step, "no gauge on the panel has failure " + std::to_string(c.key));
    }
    void check(const Step& step, const Click& c) {
        check_point(step, c.gauge, c.area, c.x, c.y);
        problem(step, button_held_already(button_held_));
        frames_run(int64_t(c.times) * FRAME_MS);
    }
    void check(const Step& step, const Press& c) {
        check_point(step, c.gauge, c.area, c.x, c.y);
        problem(step, button_held_already(button_held_));
        button_held_ = true;
    }
    void check(const Step& step, const Drag&) { problem(step, no_button_held(button_held_)); }
    void check(const Step&, const Release&) { button_held_ = false; }
    void check(const Step& step, const Reinstall& c) { gauge(step, c.gauge); }
    void check(const Step& step, const Snapshot& c) {
        problem(step, snapshot_name_taken(!snapshot_names_.insert(c.name).second, c.name));
    }
    void check(const Step&, const RunFor& c) {
        // A run until a moment may end at its first frame.
        frames_run(c.until ? FRAME_MS : c.duration_ms);
    }
    void check(const Step& step, const RunTo& c) {
        // The time reached is known up to a frame's length.
        const std::optional<std::string> passed = time_passed(c.time_ms, earliest_ms_, FRAME_MS);
        problem(step, passed);
        if (!passed) frames_run(c.time_ms > earliest_ms_ ? c.time_ms - earliest_ms_ : FRAME_MS);
    }

    static constexpr int64_t FRAME_MS = 1000 / FRAMES_PER_SECOND;
    const Scenario& scenario_;
    const ScenarioPanel& panel_;
    std::vector<Problem> problems_;
    std::vector<Problem> warnings_;
    std::set<std::string> snapshot_names_;
    std::set<uint32_t> read_, named_;
    int64_t earliest_ms_ = 0;
    bool frame_run_ = false;
    bool button_held_ = false;
    bool goal_set_ = false;
    double ground_m_ = AirMass{}.ground_elevation_m;
    bool glider_chosen_ = false;
    bool pilot_on_ = true, flight_on_ = true, pilot_flies_ = false;
};

}  // namespace

ScenarioCheck check_scenario(const Scenario& scenario, const ScenarioPanel& panel) {
    return Checker(scenario, panel).result();
}

Scenario read_whole_scenario(const std::filesystem::path& file, const std::filesystem::path& modules_dir) {
    try {
        return read(file);
    } catch (const ScenarioError& unreadable) {
        if (!unreadable.readable) throw;
        std::vector<Problem> more;
        try {
            // A panel of its own, loaded only to be checked against.
            Simulation simulation;
            const ScenarioPanel panel = load_scenario_panel(*unreadable.readable, simulation.panel(), modules_dir);
            more = check_scenario(*unreadable.readable, panel).problems;
        } catch (const ScenarioError& unflyable) {
            more = unflyable.problems;
        }
        throw ScenarioError(in_line_order(unreadable.problems, more));
    }
}
