// A panel flown live for the browser view. Everything that touches the gauges happens on
// one simulation thread: it runs the frames due by the wall clock, applies the mouse
// actions and controls the page queued, and hands what the panel shows and its state to
// a sink after each change. It never waits for drawing or encoding.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/core/panel/panel_layout.h"
#include "host/render/gauge_scene.h"
#include "host/run/flight_second.h"
#include "host/run/nmea_output.h"
#include "host/run/simulation.h"
#include "host/replay/replay_playback.h"
#include "host/scenario/scenario.h"
#include "live_air.h"
#include "live_controls.h"
#include "live_hands.h"
#include "live_scenario.h"

struct MouseAction {
    enum Kind { DOWN, DRAG, UP } kind;
    PIXPOINT panel_point;
};

// What the session hands on: after a frame, what the panel shows and its state; after a
// click or a control between frames, the state alone.
struct LiveUpdate {
    int64_t frame = 0;                         // frames run so far
    std::shared_ptr<const PanelScene> scene;   // null when no frame ran
    nlohmann::json state;
};

class LiveSession {
public:
    // The most events the state keeps; older ones are dropped.
    static constexpr size_t RECENT_EVENTS = 20;

    using UpdateSink = std::function<void(LiveUpdate)>;

    // Loads the panel configuration's first window with modules from modules_dir; the
    // gauges run in the process's current folder. The panel is held still and only the
    // page's controls move it. The sink is called on the thread that advances the
    // session; it must not block.
    LiveSession(const std::filesystem::path& panel_config, const std::filesystem::path& modules_dir,
                UpdateSink sink);
    // Flies a scenario: its panel's first window, its flight, and its steps (tokens,
    // clicks, held presses, failures, runs) as their simulated time comes, at the page's
    // speed; its snapshots are left to the page's button. When its last step is done, or
    // one cannot be carried out, the flight goes on and the page alone moves it. Throws
    // scenario::ScenarioError with every problem the scenario has on its panel.
    LiveSession(scenario::Scenario scenario, const std::filesystem::path& modules_dir, UpdateSink sink);
    // Replays a logged flight on the panel the options name: the aircraft from the log at
    // the page's speed, the flight computer switched on, until the log's stretch ends,
    // when the session pauses. Throws HostError for a log or panel that cannot be flown.
    LiveSession(const ReplayOptions& replay, const std::filesystem::path& modules_dir, UpdateSink sink);
    ~LiveSession();
    LiveSession(const LiveSession&) = delete;
    LiveSession& operator=(const LiveSession&) = delete;

    // Where the flight's NMEA sentences go once a simulated second (not owned; null:
    // nowhere), as the frames come at the page's pace. Before start().
    void set_nmea_output(NmeaOutput* output) { nmea_ = output; }

    // Applies the queued controls, runs the frames due since the last call at the current
    // speed, then delivers the queued mouse actions. One thread at a time.
    void advance();
    // Advances on a thread of its own until stop(), waking when a frame is due or the
    // page queues something; without it, the caller calls advance().
    void start();
    void stop();

    // From any thread: queued for the simulation thread, applied between frames.
    void queue_mouse(const MouseAction& action);
    void queue_controls(const LiveControls& controls);

    PIXPOINT panel_size() const { return {layout_.width, layout_.height}; }
    const std::string& title() const { return title_; }
    // The mouse areas of every gauge in panel pixels, with what each is for; fixed at load.
    const nlohmann::json& areas() const { return areas_; }
    const Panel& panel() const { return panel_; }
    // What stays put on the moving map (live_map.h), from any thread; null without a flight.
    nlohmann::json map_fixed() const;
    // What the scenario's check found likely wrong but flyable (their text begins "warning: ").
    const std::vector<scenario::Problem>& warnings() const;

private:
    void step_frame();
    void deliver(const MouseAction& action);
    void apply(const LiveControls& controls);
    void apply_overrides();
    void show(const PanelLayout& layout, const std::string& title);
    void take_scenario_air();
    void apply_air_controls();
    void keep_sent_events();
    void hand_on(bool frame_ran);
    void renew_map_fixed();
    std::chrono::steady_clock::duration time_to_next_frame() const;

    UpdateSink sink_;
    Simulation simulation_;
    Aircraft& aircraft_ = simulation_.aircraft();
    Panel& panel_ = simulation_.panel();
    PanelLayout layout_;
    std::string title_;
    nlohmann::json areas_;

    std::optional<LiveScenario> scenario_;    // none when a panel is held still
    std::unique_ptr<ReplayPlayback> replay_;  // a logged flight replayed, or none
    LiveAir air_;                             // the page's wind and thermal strength
    LiveHands hands_;                         // the glider in the page's hands
    bool map_fixed_changed_ = true;
    const PlacedGauge* pressed_ = nullptr;
    std::deque<SentEvent> recent_events_;

    LiveSettings settings_;
    NmeaOutput* nmea_ = nullptr;
    FlightSeconds seconds_;
    std::chrono::steady_clock::time_point last_advance_ = std::chrono::steady_clock::now();
    double due_ms_ = 0.0;

    // The map's fixed part as the page asks for it, and its version.
    mutable std::mutex map_mutex_;
    nlohmann::json map_fixed_;
    int map_version_ = 0;

    // What the page queued, guarded by inbox_mutex_ alone, so that a click never waits for a frame.
    std::mutex inbox_mutex_;
    std::condition_variable inbox_changed_;
    std::deque<MouseAction> mouse_inbox_;
    std::deque<LiveControls> controls_inbox_;
    bool stopping_ = false;
    std::thread thread_;
};
