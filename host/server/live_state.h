// The live view's state as the page reads it (GET /state and the feed): the panel shown,
// the frame and simulated time, the pace, the flight, the page's air controls and units,
// the tokens the page shows, every gauge's elements and the tokens it reads, the latest
// events, how the scenario, if one is flown, is getting on, what the page's sound
// follows (sound_reading.h), who flies the glider, the moving map (live_map.h), and the
// log replayed, if one is.
#pragma once

#include <deque>
#include <string>

#include <nlohmann/json.hpp>

#include "host/core/panel/event_queue.h"
#include "host/core/panel/panel_layout.h"
#include "host/run/simulation.h"
#include "live_controls.h"
#include "live_hands.h"
#include "live_scenario.h"

class ReplayPlayback;

// What the live state says beside the panel: the hands, the version of the map's fixed
// part, and the log replayed (null: none).
struct LiveStateExtras {
    const LiveHands& hands;
    int map_version = 0;
    const ReplayPlayback* replay = nullptr;
};

// The state of the simulation with the window shown under title; scenario is null when
// none is flown.
nlohmann::json live_state_json(const Simulation& simulation, const PanelLayout& window, const std::string& title,
                               const LiveSettings& settings, const std::deque<SentEvent>& recent_events,
                               const LiveScenario* scenario, const LiveStateExtras& extras);
