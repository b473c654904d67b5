// A scenario played live: started once, then its steps carried out between the frames.
#include "live_scenario.h"

#include <iostream>
#include <utility>

#include "host/core/base/host_error.h"

LiveScenario::LiveScenario(scenario::Scenario scenario, Simulation& simulation, const std::filesystem::path& modules_dir)
    : scenario_(std::move(scenario)),
      simulation_(simulation),
      checked_(check_scenario_on(scenario_, simulation_, modules_dir)) {
    if (checked_.panel.layouts.empty()) throw HostError(scenario_.file.string() + ": its panel has no window to show");
    // Nothing here shows the required altitude; the scenario's snapshots are the page's to take.
    player_.emplace(start_scenario(scenario_, simulation_, checked_.panel,
                                   [](const scenario::Snapshot&) {}, false));
    next_step();
}

std::string LiveScenario::title() const {
    const auto& panel_file = std::get<scenario::PanelFile>(panel_step(scenario_)->command);
    return panel_file.path.filename().string() + ", flying " + file_name();
}

// The player's next wait; a step that cannot be carried out stops the scenario, not the panel.
void LiveScenario::next_step() {
    try {
        wait_ = player_->next();
    } catch (const scenario::ScenarioError& failed) {
        problem_ = failed.what();
        std::cerr << "panel serve: the scenario stops: " << problem_ << std::endl;
        wait_.reset();
    }
    if (!wait_) player_.reset();
}

bool LiveScenario::play_before_frame() {
    bool air_changed = false;
    while (player_ && wait_ && simulation_.next_frame_ms() > wait_->until_ms) {
        const size_t thermals = simulation_.flight()->air.thermals.size();
        const Wind wind = simulation_.flight()->air.wind;
        next_step();
        const GliderFlight* flight = simulation_.flight();
        if (flight->air.thermals.size() != thermals || flight->air.wind.speed_kmh != wind.speed_kmh ||
            flight->air.wind.from_deg != wind.from_deg)
            air_changed = true;
    }
    return air_changed;
}

void LiveScenario::play_after_frame() {
    if (player_ && wait_ && ScenarioPlayer::ends_early(*wait_, simulation_.sample())) wait_->until_ms = 0;
}
