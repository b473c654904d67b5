// The live panel: frames paced by the wall clock on the simulation thread, the page's
// mouse actions and controls applied between frames, and what the panel shows handed on.
#include "live_session.h"

#include <algorithm>

#include "frame/simulator_tokens.h"
#include "host/flightdata/nmea_writer.h"
#include "live_areas.h"
#include "live_glider_menu.h"
#include "live_map.h"
#include "live_panel_start.h"
#include "live_state.h"

namespace {

// The most simulated time one call catches up, so a stalled thread never runs away.
constexpr double MAX_CATCH_UP_MS = 1000.0;
constexpr double FRAME_MS = 1000.0 / FRAMES_PER_SECOND;

}  // namespace

LiveSession::LiveSession(const std::filesystem::path& panel_config, const std::filesystem::path& modules_dir,
                         UpdateSink sink)
    : sink_(std::move(sink)) {
    show(start_panel_alone(panel_config, simulation_, modules_dir), panel_config.filename().string());
}

LiveSession::LiveSession(scenario::Scenario scenario, const std::filesystem::path& modules_dir, UpdateSink sink)
    : sink_(std::move(sink)) {
    scenario_.emplace(std::move(scenario), simulation_, modules_dir);
    take_scenario_air();
    show(scenario_->window(), scenario_->title());
}

LiveSession::LiveSession(const ReplayOptions& replay, const std::filesystem::path& modules_dir, UpdateSink sink)
    : sink_(std::move(sink)), replay_(std::make_unique<ReplayPlayback>(replay)) {
    const PanelLayout layout = start_panel_alone(replay.panel_file, simulation_, modules_dir);
    replay_->start(simulation_);
    show(layout, replay.panel_file.filename().string() + ", replaying " + replay.log_file.filename().string());
}

void LiveSession::show(const PanelLayout& layout, const std::string& title) {
    layout_ = layout;
    title_ = title;
    areas_ = mouse_areas_json(layout_);
    hand_on(false);
}

LiveSession::~LiveSession() { stop(); }

const std::vector<scenario::Problem>& LiveSession::warnings() const {
    static const std::vector<scenario::Problem> none;
    return scenario_ ? scenario_->warnings() : none;
}

// The page's air controls start from the air the scenario sets up.
void LiveSession::take_scenario_air() {
    air_.take_from(*simulation_.flight(), settings_);
    map_fixed_changed_ = true;
}

void LiveSession::apply_air_controls() {
    if (GliderFlight* flight = simulation_.flight()) air_.apply_to(*flight, settings_);
    map_fixed_changed_ = true;
}

nlohmann::json LiveSession::map_fixed() const {
    std::lock_guard lock(map_mutex_);
    nlohmann::json fixed = map_fixed_;
    if (!fixed.is_null()) fixed["version"] = map_version_;
    return fixed;
}

// Read off the flight only when the air may have changed, so that the page asks for it again.
void LiveSession::renew_map_fixed() {
    const GliderFlight* flight = simulation_.flight();
    if (!map_fixed_changed_ || flight == nullptr) return;
    map_fixed_changed_ = false;
    nlohmann::json fixed = live_map_fixed_json(*flight);
    std::lock_guard lock(map_mutex_);
    if (fixed == map_fixed_) return;
    map_fixed_ = std::move(fixed);
    ++map_version_;
}

// One frame of the simulation: the scenario's steps that are due, then the flight steps,
// its tokens are written and the panel runs.
void LiveSession::step_frame() {
    if (replay_) {
        // The log's stretch flown: the page's pause holds the last frame.
        if (simulation_.next_frame_ms() > replay_->end_ms()) {
            settings_.paused = true;
            due_ms_ = 0.0;
            return;
        }
        replay_->before_frame(simulation_);
        simulation_.run_frame();
        replay_->after_frame(simulation_);
        return;
    }
    if (scenario_ && scenario_->play_before_frame()) take_scenario_air();
    if (GliderFlight* flight = simulation_.flight()) hands_.steer(*flight, FRAME_MS / 1000.0);
    simulation_.run_frame();
    if (nmea_ && simulation_.sample())
        if (const std::optional<FlightSecond> second = seconds_.frame(*simulation_.sample(), simulation_.utc()))
            nmea_->send(flightdata::nmea_sentences(nmea_fix(*second)));
    if (scenario_) scenario_->play_after_frame();
}

void LiveSession::advance() {
    std::deque<MouseAction> mouse;
    std::deque<LiveControls> controls;
    {
        std::lock_guard lock(inbox_mutex_);
        mouse.swap(mouse_inbox_);
        controls.swap(controls_inbox_);
    }
    for (const LiveControls& control : controls) apply(control);
    auto now = std::chrono::steady_clock::now();
    double elapsed_ms = std::chrono::duration<double, std::milli>(now - last_advance_).count();
    last_advance_ = now;
    if (!settings_.paused) due_ms_ = std::min(due_ms_ + elapsed_ms * settings_.speed, MAX_CATCH_UP_MS);
    bool frame_ran = false;
    while (due_ms_ >= FRAME_MS) {
        due_ms_ -= FRAME_MS;
        step_frame();
        frame_ran = true;
    }
    for (const MouseAction& action : mouse) deliver(action);
    keep_sent_events();
    if (frame_ran || !mouse.empty() || !controls.empty()) hand_on(frame_ran);
}

std::chrono::steady_clock::duration LiveSession::time_to_next_frame() const {
    if (settings_.paused) return std::chrono::hours(1);
    double wait_ms = std::max(0.0, (FRAME_MS - due_ms_) / settings_.speed);
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double, std::milli>(wait_ms));
}

void LiveSession::start() {
    if (thread_.joinable()) return;
    stopping_ = false;
    thread_ = std::thread([this] {
        for (;;) {
            advance();
            std::unique_lock lock(inbox_mutex_);
            inbox_changed_.wait_for(lock, time_to_next_frame(),
                                    [this] { return stopping_ || !mouse_inbox_.empty() || !controls_inbox_.empty(); });
            if (stopping_) return;
        }
    });
}

void LiveSession::stop() {
    {
        std::lock_guard lock(inbox_mutex_);
        stopping_ = true;
    }
    inbox_changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

// An override holds its token against what the flight writes every frame.
void LiveSession::apply_overrides() {
    aircraft_.hold(TOKEN_AIRSPEED_KNOTS, settings_.airspeed_kt);
    aircraft_.hold(TOKEN_VERTICAL_SPEED_256THS_MS,
                   settings_.vertical_speed_ms
                       ? std::optional<double>(*settings_.vertical_speed_ms * VERTICAL_SPEED_256THS_PER_MS)
                       : std::nullopt);
}

void LiveSession::queue_mouse(const MouseAction& action) {
    {
        std::lock_guard lock(inbox_mutex_);
        mouse_inbox_.push_back(action);
    }
    inbox_changed_.notify_all();
}

void LiveSession::queue_controls(const LiveControls& controls) {
    {
        std::lock_guard lock(inbox_mutex_);
        controls_inbox_.push_back(controls);
    }
    inbox_changed_.notify_all();
}

void LiveSession::deliver(const MouseAction& action) {
    switch (action.kind) {
        case MouseAction::DOWN: {
            pressed_ = nullptr;
            auto hit = gauge_at(layout_, action.panel_point);
            if (hit && panel_.mouse().press(*hit->placed->gauge, hit->face_point)) pressed_ = hit->placed;
            break;
        }
        case MouseAction::DRAG:
            if (pressed_ != nullptr) panel_.mouse().drag_to(face_point_in(*pressed_, action.panel_point));
            break;
        case MouseAction::UP:
            panel_.mouse().release();
            pressed_ = nullptr;
            break;
    }
}

void LiveSession::apply(const LiveControls& controls) {
    if (controls.paused) settings_.paused = *controls.paused;
    if (controls.speed) settings_.speed = *controls.speed;
    if (controls.airspeed_kt) settings_.airspeed_kt = *controls.airspeed_kt;
    if (controls.vertical_speed_ms) settings_.vertical_speed_ms = *controls.vertical_speed_ms;
    if (controls.wind_kmh) settings_.wind_kmh = *controls.wind_kmh;
    if (controls.wind_from_deg) settings_.wind_from_deg = *controls.wind_from_deg;
    if (controls.thermal_strength) settings_.thermal_strength = *controls.thermal_strength;
    if (controls.wind_kmh || controls.wind_from_deg || controls.thermal_strength) apply_air_controls();
    if (controls.units) aircraft_.set(TOKEN_UNITS_OF_MEASURE, *controls.units);
    if (controls.glider) choose_live_glider(*controls.glider, controls.ballast_l, simulation_, settings_);
    if (GliderFlight* flight = simulation_.flight()) {
        if (controls.hands) hands_.take(*flight, *controls.hands);
        if (controls.stick && hands_.on()) hands_.hold(*controls.stick);
    }
    if (controls.failures) {
        for (uint32_t key : settings_.failures) panel_.failures().set(key, false);
        settings_.failures = *controls.failures;
        for (uint32_t key : settings_.failures) panel_.failures().set(key, true);
    }
    apply_overrides();
}

// The panel keeps every event it sent; the live view keeps the latest few.
void LiveSession::keep_sent_events() {
    for (const SentEvent& event : panel_.events().sent()) recent_events_.push_back(event);
    panel_.events().clear_sent();
    while (recent_events_.size() > RECENT_EVENTS) recent_events_.pop_front();
}

void LiveSession::hand_on(bool frame_ran) {
    renew_map_fixed();
    if (!sink_) return;
    int map_version = 0;
    {
        std::lock_guard lock(map_mutex_);
        map_version = map_version_;
    }
    LiveUpdate update{simulation_.frames(), nullptr,
                      live_state_json(simulation_, layout_, title_, settings_, recent_events_,
                                      scenario_ ? &*scenario_ : nullptr, {hands_, map_version, replay_.get()})};
    if (frame_ran || simulation_.frames() == 0) update.scene = std::make_shared<const PanelScene>(scene_of(layout_));
    sink_(std::move(update));
}
