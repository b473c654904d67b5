// Carries out a scenario's steps on a simulation as their time comes. Commands about the
// air, the glider and its pilot, tokens, failures, the mouse and the clock take effect at
// once; a run, and each click, asks for frames. The scenario runner plays a scenario to
// its end as fast as it can; the live view plays one at the wall clock's pace.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "glider_choice.h"
#include "host/run/simulation.h"
#include "scenario.h"
#include "scenario_panel.h"

// The navigation program's mode as the scenario leaves it before its first frame, so that
// "nav off" there leaves a navigation file already in the folder as it is.
NavigationMode navigation_before_first_frame(const scenario::Scenario& scenario, NavigationMode mode);

class ScenarioPlayer {
public:
    // What the player waits for before its next step: frames run while the next one comes
    // no later than until_ms, or until the pilot enters until_phase (or the glider lands).
    struct Wait {
        int64_t until_ms;
        std::optional<PilotPhase> until_phase;
    };
    // Asks the player's owner for a snapshot: now, or when the pilot enters a moment.
    using SnapshotRequest = std::function<void(const scenario::Snapshot& request)>;

    // The panel is loaded already; the player leaves the scenario's "panel" line alone.
    ScenarioPlayer(const scenario::Scenario& scenario, Simulation& simulation, const ScenarioPanel& panel,
                   SnapshotRequest snapshot);

    // Carries out the steps that are due, up to the next one that asks for frames, and
    // returns what to wait for; nothing once the scenario is done. Throws
    // scenario::ScenarioError with the step's Problem when it cannot be carried out.
    std::optional<Wait> next();

    // Whether the frame that left this sample ends the wait before its time.
    static bool ends_early(const Wait& wait, const FlightSample* sample);

    // The glider the scenario chose, once its step is carried out; none: the built-in polar.
    const std::optional<ChosenGlider>& glider() const { return glider_; }

private:
    // What carrying out a step leaves: frames to wait for, and whether the step is done
    // (a click is not until its last press).
    struct Outcome {
        std::optional<Wait> wait;
        bool done = true;
    };
    Outcome carry_out(const scenario::Step& step);
    Outcome click(const scenario::Step& step, const scenario::Click& click);
    // Stops the scenario at the step when a precondition fails.
    void require(const scenario::Step& step, const std::optional<std::string>& problem) const;
    GaugeInstance& gauge_named(const scenario::Step& step, const std::string& name) const;
    void press(const scenario::Step& step, const std::string& gauge, const std::string& area, int x, int y);
    // Writes the glider file into the gauges' working folder (the current one), where the
    // flight computer reads it at its next switch-on, and has the simulated glider fly it.
    void choose(const scenario::Step& step, const scenario::ChooseGlider& choice);

    const scenario::Scenario& scenario_;
    Simulation& simulation_;
    const ScenarioPanel& panel_;
    SnapshotRequest snapshot_;
    size_t next_step_ = 0;
    int clicks_done_ = 0;  // of the click step under way
    std::optional<ChosenGlider> glider_;
};
