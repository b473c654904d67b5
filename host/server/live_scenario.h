// A scenario flown in the live view: started as the scenario runner starts one, its steps
// carried out as the frames reach their time, at whatever pace the session runs them.
// A step that cannot be carried out stops the scenario, not the panel; the scenario's
// snapshots are left to the page's button.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/core/panel/panel_layout.h"
#include "host/run/simulation.h"
#include "host/scenario/scenario.h"
#include "host/scenario/scenario_player.h"
#include "host/scenario/scenario_start.h"

class LiveScenario {
public:
    // Loads the scenario's panel into the simulation's, checks the whole scenario against
    // it and starts it: the flight's first step and what comes before the first frame
    // (the air, the glider, tokens, the flight computer's first clicks). Throws
    // scenario::ScenarioError with every problem the scenario has on its panel, HostError
    // when the panel has no window to show.
    LiveScenario(scenario::Scenario scenario, Simulation& simulation, const std::filesystem::path& modules_dir);
    LiveScenario(const LiveScenario&) = delete;
    LiveScenario& operator=(const LiveScenario&) = delete;

    // The panel's first window, the one the page shows.
    const PanelLayout& window() const { return checked_.panel.layouts.front(); }
    // "glider.cfg, flying cross-country.txt"
    std::string title() const;
    // What the check found likely wrong but flyable (their text begins "warning: ").
    const std::vector<scenario::Problem>& warnings() const { return checked_.warnings; }

    // Before a frame: carries out the steps whose time has come. True when they changed
    // the air (the wind or the thermals).
    bool play_before_frame();
    // After a frame: a wait for a moment of the pilot's ends when it comes.
    void play_after_frame();

    std::string file_name() const { return scenario_.file.filename().string(); }
    // Whether steps are left to play; false once the last is done or one failed.
    bool playing() const { return player_.has_value(); }
    // Why the scenario stopped before its end ("FILE:LINE: ..."); empty when it did not.
    const std::string& problem() const { return problem_; }

private:
    void next_step();

    const scenario::Scenario scenario_;
    Simulation& simulation_;
    CheckedScenario checked_;
    // The player and what it waits for; the player is gone once the scenario is done or
    // stopped by a step that failed.
    std::optional<ScenarioPlayer> player_;
    std::optional<ScenarioPlayer::Wait> wait_;
    std::string problem_;
};
