// The live state's JSON, read from the simulation and the session's settings.
#include "live_state.h"

#include <cmath>

#include "frame/simulator_tokens.h"
#include "host/core/base/hex_text.h"
#include "host/core/base/token_names.h"
#include "host/core/panel/gauge_reads.h"
#include "host/reading/element_report_json.h"
#include "host/replay/replay_playback.h"
#include "live_map.h"
#include "sound_reading.h"

namespace {

// The tokens the page shows beside the gauges, whatever the panel reads.
constexpr uint32_t STATE_TOKENS[] = {
    TOKEN_AIRSPEED_KNOTS,         TOKEN_VERTICAL_SPEED_256THS_MS, TOKEN_BARO_ALTITUDE_FT_OR_M,
    TOKEN_PRESSURE_SETTING_MBAR,  TOKEN_UNITS_OF_MEASURE,         TOKEN_PITCH_DEG,
    TOKEN_BANK_DEG,               TOKEN_ELEVATOR_TRIM_POSITION,   TOKEN_COM_FREQUENCY_WORD,
};

// A number, or the COM frequency word in hex as the radio's digits read; null when not finite.
nlohmann::json token_value(const SimulatorVariables& sim, uint32_t token) {
    if (token == TOKEN_COM_FREQUENCY_WORD) return hex_text(sim.read(token).d);
    double value = sim.read(token).n;
    return std::isfinite(value) ? nlohmann::json(value) : nlohmann::json(nullptr);
}

// Who flies: the page's hands, the program's pilot, or the controls a scenario set.
const char* flown_by(const GliderFlight& flight, const LiveHands& hands) {
    if (hands.on()) return "hands";
    return flight.pilot_on ? "pilot" : "controls";
}

}  // namespace

nlohmann::json live_state_json(const Simulation& simulation, const PanelLayout& window, const std::string& title,
                               const LiveSettings& settings, const std::deque<SentEvent>& recent_events,
                               const LiveScenario* scenario, const LiveStateExtras& extras) {
    const Aircraft& aircraft = simulation.aircraft();
    // Every token the state lists, by its name, so that the page shows names.
    nlohmann::json token_names = nlohmann::json::object();
    const auto listed = [&token_names](uint32_t token) {
        if (const char* name = token_name(token)) token_names[hex_text(token)] = name;
        return hex_text(token);
    };
    nlohmann::json gauges = nlohmann::json::array();
    for (const auto& placed : window.gauges) {
        nlohmann::json elements = nlohmann::json::array();
        for (const auto& element : placed.gauge->chain().elements())
            elements.push_back(element_report_json(report_element(element)));
        nlohmann::json tokens = nlohmann::json::object();
        for (uint32_t token : tokens_read(*placed.gauge)) tokens[listed(token)] = token_value(aircraft, token);
        gauges.push_back({{"module", placed.gauge->module().name()},
                          {"gauge", placed.gauge->gauge_name()},
                          {"elements", elements},
                          {"tokens", tokens}});
    }
    nlohmann::json tokens = nlohmann::json::object();
    for (uint32_t token : STATE_TOKENS) tokens[listed(token)] = token_value(aircraft, token);
    nlohmann::json events = nlohmann::json::array();
    for (const SentEvent& sent : recent_events)
        events.push_back({{"event", sent.event_id}, {"value", sent.value}, {"time_ms", sent.time_ms}, {"gauge", sent.gauge_name}});
    nlohmann::json flight = nullptr;
    nlohmann::json map = nullptr;
    // A replay's aircraft is the log's: its sample, flown by nobody on the page.
    const FlightSample* sample = simulation.sample();
    if (sample == nullptr && extras.replay != nullptr) sample = &extras.replay->sample();
    if (sample != nullptr) {
        flight = {{"altitude_m", sample->altitude_m},
                  {"indicated_airspeed_kmh", sample->indicated_airspeed_kmh},
                  {"bank_deg", sample->bank_deg},
                  {"on_ground", sample->on_ground},
                  {"east_m", sample->position_m.east},
                  {"north_m", sample->position_m.north},
                  {"goal_distance_km", sample->goal_distance_km}};
        if (const GliderFlight* glider_flight = simulation.flight()) {
            flight["flown_by"] = flown_by(*glider_flight, extras.hands);
            map = live_map_moving_json(*glider_flight, extras.map_version);
        }
    }
    const Stick& stick = extras.hands.stick();
    nlohmann::json hands = {{"on", extras.hands.on()}, {"bank", stick.bank}, {"airspeed", stick.airspeed}};
    if (const GliderFlight* glider_flight = simulation.flight(); glider_flight && extras.hands.on())
        hands["airspeed_kmh"] = glider_flight->controls.airspeed_kmh;
    nlohmann::json scenario_state = nullptr;
    if (scenario != nullptr)
        scenario_state = {{"file", scenario->file_name()},
                          {"playing", scenario->playing()},
                          {"problem", scenario->problem().empty() ? nlohmann::json(nullptr) : nlohmann::json(scenario->problem())}};
    // The page tells a replay from a panel held still, and how far through the log it is.
    nlohmann::json replay = nullptr;
    if (extras.replay != nullptr)
        replay = {{"log", extras.replay->facts().log_file.filename().string()}, {"end_ms", extras.replay->end_ms()}};
    nlohmann::json controls = {{"wind_kmh", settings.wind_kmh}, {"wind_from_deg", settings.wind_from_deg},
                               {"thermal_strength", settings.thermal_strength},
                               {"units", int(aircraft.read(TOKEN_UNITS_OF_MEASURE).n)}, {"glider", settings.glider},
                               {"ballast_l", settings.ballast_l}};
    return {{"panel", title},        {"frame", simulation.frames()}, {"time_ms", simulation.clock().now_ms()},
            {"paused", settings.paused}, {"speed", settings.speed},  {"flight", flight},
            {"controls", controls},  {"tokens", tokens},             {"gauges", gauges},
            {"recent_events", events}, {"scenario", scenario_state}, {"sound", sound_reading_json(window)},
            {"hands", hands},        {"map", map},                   {"token_names", token_names},
            {"replay", replay}};
}
