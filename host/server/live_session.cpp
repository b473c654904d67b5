// The live panel: frames paced by the wall clock on the simulation thread, the page's
// mouse actions and controls applied between frames, and what the panel shows handed on.
#include "live_session.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include <iostream>

#include "host/core/gauge_reads.h"
#include "host/core/hex_text.h"
#include "host/core/token_names.h"
#include "host/core/host_error.h"
#include "host/run/element_report_json.h"
#include "host/run/scenario_check.h"

namespace {

// The most simulated time one call catches up, so a stalled thread never runs away.
constexpr double MAX_CATCH_UP_MS = 1000.0;
constexpr double FRAME_MS = 1000.0 / FRAMES_PER_SECOND;
constexpr uint32_t STATE_TOKENS[] = {0x3D, 0x41, 0x4A, 0x4B, 0x14F, 0x4E, 0x50, 0x13F};

const char* cursor_name(int32_t cursor) {
    switch (cursor) {
        case CURSOR_HAND: return "hand";
        case CURSOR_UPARROW: return "up";
        case CURSOR_DOWNARROW: return "down";
        default: return "none";
    }
}

// What a mouse area does, told from what it declares: its cursor and mouse flags.
std::string area_purpose(const MOUSERECT& child) {
    bool drag = child.mouse_flags & MOUSE_LEFTDRAG;
    bool repeat = child.mouse_flags & MOUSE_DOWN_REPEAT;
    if (drag) return "click or drag to set";
    const char* how = repeat ? "click or hold to " : "click to ";
    switch (child.cursor) {
        case CURSOR_UPARROW: return std::string(how) + "turn up";
        case CURSOR_DOWNARROW: return std::string(how) + "turn down";
        default: return repeat ? "click or hold to repeat" : "click";
    }
}

// The tooltip text a gauge declares for each group of its mouse list, by child record.
std::map<const MOUSERECT*, std::string> declared_tooltips(const MOUSERECT* list) {
    std::map<const MOUSERECT*, std::string> texts;
    std::string group_text;
    for (const MOUSERECT* record = list; record != nullptr && record->rect_type != MOUSE_RECT_EOL; ++record) {
        if (record->rect_type == MOUSE_RECT_PARENT) group_text.clear();
        if (record->rect_type == MOUSE_RECT_USER && record->user_text != nullptr) group_text = record->user_text;
        if (record->rect_type == MOUSE_RECT_CHILD && !group_text.empty()) texts[record] = group_text;
    }
    return texts;
}

nlohmann::json areas_of(const PanelLayout& layout) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& placed : layout.gauges) {
        PIXPOINT face = placed.gauge->face_size();
        if (face.x <= 0 || face.y <= 0) continue;
        double sx = double(placed.box.width) / face.x, sy = double(placed.box.height) / face.y;
        auto to_panel = [&](PIXBOX b) {
            return nlohmann::json::array({placed.box.x + int(std::lround(b.x * sx)), placed.box.y + int(std::lround(b.y * sy)),
                                          int(std::lround(b.width * sx)), int(std::lround(b.height * sy))});
        };
        auto tooltips = declared_tooltips(placed.gauge->mouse().list());
        int index = 0;
        for (const auto& area : placed.gauge->mouse().areas()) {
            auto declared = tooltips.find(area.record);
            out.push_back({{"module", placed.gauge->module().name()},
                           {"gauge", placed.gauge->gauge_name()},
                           {"index", index++},
                           {"box", to_panel(area.box)},
                           {"cursor", cursor_name(area.record->cursor)},
                           {"purpose", area_purpose(*area.record)},
                           {"tooltip", declared == tooltips.end() ? std::string() : declared->second},
                           {"help_id", area.help_id ? hex_text(area.help_id) : std::string()}});
        }
    }
    return out;
}

nlohmann::json token_value(const SimulatorVariables& sim, uint32_t token) {
    if (token == TOKEN_COM_FREQUENCY_WORD) return hex_text(sim.read(token).d);
    double value = sim.read(token).n;
    return std::isfinite(value) ? nlohmann::json(value) : nlohmann::json(nullptr);
}

}  // namespace

LiveSession::LiveSession(const std::filesystem::path& panel_config, const std::filesystem::path& modules_dir,
                         UpdateSink sink)
    : sink_(std::move(sink)) {
    const PanelConfig config = read_panel_config(panel_config);
    // The page starts in the units the panel's gauges are made for.
    if (config.units) aircraft_.set(TOKEN_UNITS_OF_MEASURE, double(*config.units));
    auto layouts = load_panel_layout(panel_, config, modules_dir);
    if (layouts.empty()) throw HostError(panel_config.string() + ": no window to show");
    show(layouts.front(), panel_config.filename().string());
}

LiveSession::LiveSession(scenario::Scenario scenario, const std::filesystem::path& modules_dir, UpdateSink sink)
    : sink_(std::move(sink)), scenario_(std::move(scenario)) {
    scenario_panel_ = load_scenario_panel(*scenario_, panel_, modules_dir);
    ScenarioCheck check = check_scenario(*scenario_, scenario_panel_);
    if (!check.problems.empty()) throw scenario::ScenarioError(std::move(check.problems));
    warnings_ = std::move(check.warnings);
    if (scenario_panel_.layouts.empty()) throw HostError(scenario_->file.string() + ": its panel has no window to show");
    GliderFlight& flight = simulation_.add_flight();
    flight.sample_required_altitude = false;  // nothing here shows it
    flight.navigation.mode = navigation_before_first_frame(*scenario_, flight.navigation.mode);
    // The scenario's snapshots are the page's to take.
    player_.emplace(*scenario_, simulation_, scenario_panel_, [](const std::string&, std::optional<PilotPhase>) {});
    // As the scenario runner starts: the flight's first step, then what comes before the
    // first frame (the air, the glider, tokens, the flight computer's first clicks).
    flight.step_to(simulation_.clock().now_ms());
    next_scenario_step();
    take_scenario_air();
    const auto& panel_file = std::get<scenario::PanelFile>(panel_step(*scenario_)->command);
    show(scenario_panel_.layouts.front(),
         panel_file.path.filename().string() + ", flying " + scenario_->file.filename().string());
}

void LiveSession::show(const PanelLayout& layout, const std::string& title) {
    layout_ = layout;
    title_ = title;
    areas_ = areas_of(layout_);
    hand_on(false);
}

LiveSession::~LiveSession() { stop(); }

// The player's next wait; a step that cannot be carried out stops the scenario, not the panel.
void LiveSession::next_scenario_step() {
    try {
        wait_ = player_->next();
    } catch (const scenario::ScenarioError& failed) {
        scenario_problem_ = failed.what();
        std::cerr << "panel serve: the scenario stops: " << scenario_problem_ << std::endl;
        wait_.reset();
    }
    if (!wait_) player_.reset();
}

// The page's air controls start from the air the scenario sets up.
void LiveSession::take_scenario_air() {
    const GliderFlight* flight = simulation_.flight();
    scenario_thermals_ = flight->air.thermals;
    wind_kmh_ = flight->air.wind.speed_kmh;
    wind_from_deg_ = flight->air.wind.from_deg;
    thermal_strength_ = 1.0;
}

// Before a frame: the steps whose time has come, as the scenario runner plays them.
void LiveSession::play_scenario_before_frame() {
    while (player_ && wait_ && simulation_.next_frame_ms() > wait_->until_ms) {
        const size_t thermals = simulation_.flight()->air.thermals.size();
        const Wind wind = simulation_.flight()->air.wind;
        next_scenario_step();
        const GliderFlight* flight = simulation_.flight();
        if (flight->air.thermals.size() != thermals || flight->air.wind.speed_kmh != wind.speed_kmh ||
            flight->air.wind.from_deg != wind.from_deg)
            take_scenario_air();
    }
}

// After a frame: a wait for a moment of the pilot's ends when it comes.
void LiveSession::play_scenario_after_frame() {
    if (player_ && wait_ && ScenarioPlayer::ends_early(*wait_, simulation_.sample())) wait_->until_ms = 0;
}

void LiveSession::apply_air_controls() {
    GliderFlight* flight = simulation_.flight();
    if (flight == nullptr) return;
    flight->air.wind = Wind{wind_from_deg_, wind_kmh_};
    flight->air.thermals = scenario_thermals_;
    for (Thermal& thermal : flight->air.thermals) thermal.convective_velocity_ms *= thermal_strength_;
}

// One frame of the simulation: the scenario's steps that are due, then the flight steps,
// its tokens are written and the panel runs.
void LiveSession::step_frame() {
    play_scenario_before_frame();
    simulation_.run_frame();
    play_scenario_after_frame();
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
    if (!paused_) due_ms_ = std::min(due_ms_ + elapsed_ms * speed_, MAX_CATCH_UP_MS);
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
    if (paused_) return std::chrono::hours(1);
    double wait_ms = std::max(0.0, (FRAME_MS - due_ms_) / speed_);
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
    aircraft_.hold(TOKEN_AIRSPEED_KNOTS, airspeed_kt_);
    aircraft_.hold(TOKEN_VERTICAL_SPEED_256THS_MS, vertical_speed_ms_ ? std::optional<double>(*vertical_speed_ms_ * VERTICAL_SPEED_256THS_PER_MS)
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
    if (controls.paused) paused_ = *controls.paused;
    if (controls.speed) speed_ = *controls.speed;
    if (controls.airspeed_kt) airspeed_kt_ = *controls.airspeed_kt;
    if (controls.vertical_speed_ms) vertical_speed_ms_ = *controls.vertical_speed_ms;
    if (controls.wind_kmh) wind_kmh_ = *controls.wind_kmh;
    if (controls.wind_from_deg) wind_from_deg_ = *controls.wind_from_deg;
    if (controls.thermal_strength) thermal_strength_ = *controls.thermal_strength;
    if (controls.wind_kmh || controls.wind_from_deg || controls.thermal_strength) apply_air_controls();
    if (controls.units) aircraft_.set(TOKEN_UNITS_OF_MEASURE, *controls.units);
    if (controls.failures) {
        for (uint32_t key : failures_) panel_.failures().set(key, false);
        failures_ = *controls.failures;
        for (uint32_t key : failures_) panel_.failures().set(key, true);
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
    if (!sink_) return;
    LiveUpdate update{simulation_.frames(), nullptr, state()};
    if (frame_ran || simulation_.frames() == 0) update.scene = std::make_shared<const PanelScene>(scene_of(layout_));
    sink_(std::move(update));
}

nlohmann::json LiveSession::state() const {
    // Every token the state lists, by its name, so that the page shows names.
    nlohmann::json token_names = nlohmann::json::object();
    const auto listed = [&token_names](uint32_t token) {
        if (const char* name = token_name(token)) token_names[hex_text(token)] = name;
        return hex_text(token);
    };
    nlohmann::json gauges = nlohmann::json::array();
    for (const auto& placed : layout_.gauges) {
        nlohmann::json elements = nlohmann::json::array();
        for (const auto& element : placed.gauge->chain().elements())
            elements.push_back(element_report_json(report_element(element)));
        nlohmann::json tokens = nlohmann::json::object();
        for (uint32_t token : tokens_read(*placed.gauge)) tokens[listed(token)] = token_value(aircraft_, token);
        gauges.push_back({{"module", placed.gauge->module().name()},
                          {"gauge", placed.gauge->gauge_name()},
                          {"elements", elements},
                          {"tokens", tokens}});
    }
    nlohmann::json tokens = nlohmann::json::object();
    for (uint32_t token : STATE_TOKENS) tokens[listed(token)] = token_value(aircraft_, token);
    tokens[listed(TOKEN_COM_FREQUENCY_WORD)] = token_value(aircraft_, TOKEN_COM_FREQUENCY_WORD);
    nlohmann::json events = nlohmann::json::array();
    for (const SentEvent& sent : recent_events_)
        events.push_back({{"event", sent.event_id}, {"value", sent.value}, {"time_ms", sent.time_ms}, {"gauge", sent.gauge_name}});
    nlohmann::json flight = nullptr;
    if (const FlightSample* sample = simulation_.sample())
        flight = {{"altitude_m", sample->altitude_m},
                  {"indicated_airspeed_kmh", sample->indicated_airspeed_kmh},
                  {"on_ground", sample->on_ground}};
    nlohmann::json scenario = nullptr;
    if (scenario_)
        scenario = {{"file", scenario_->file.filename().string()},
                    {"playing", player_.has_value()},
                    {"problem", scenario_problem_.empty() ? nlohmann::json(nullptr) : nlohmann::json(scenario_problem_)}};
    nlohmann::json controls = {{"wind_kmh", wind_kmh_}, {"wind_from_deg", wind_from_deg_},
                               {"thermal_strength", thermal_strength_}, {"units", int(aircraft_.read(TOKEN_UNITS_OF_MEASURE).n)}};
    return {{"panel", title_},      {"frame", simulation_.frames()}, {"time_ms", simulation_.clock().now_ms()}, {"paused", paused_},
            {"speed", speed_},      {"flight", flight},   {"controls", controls},       {"tokens", tokens},
            {"token_names", token_names},
            {"gauges", gauges},     {"recent_events", events}, {"scenario", scenario}};
}
