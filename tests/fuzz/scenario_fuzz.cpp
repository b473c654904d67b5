// Fuzz target: the scenario parser over any text, as `panel run` reads a scenario file.
// A ScenarioError is a fine answer; a crash, a sanitizer report or a hang is a finding,
// and so is a step the parser lets through that a scenario must not hold: a time below 0,
// a number that is not finite, a name or file name with a control character or a zero byte.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "fuzz_check.h"
#include "host/core/base/overloaded.h"
#include "host/scenario/scenario.h"

namespace {

void finite(double value) { fuzz_expect(std::isfinite(value), "every number of a scenario is finite"); }
void finite(GroundVector position) {
    finite(position.east);
    finite(position.north);
}
void time(int64_t ms) { fuzz_expect(ms >= 0, "no time of a scenario lies before 0"); }
void name(std::string_view text) {
    for (const char c : text)
        fuzz_expect(static_cast<unsigned char>(c) >= 0x20 && c != '\x7F', "no name holds a control character");
}

void check_flight_setting(const FlightSetting& setting) {
    using namespace flight_setting;
    std::visit(overloaded{
                   [](const SeaLevelPressure& c) { finite(c.hpa); },
                   [](const GroundElevation& c) { finite(c.metres); },
                   [](const SetWind& c) { finite(c.wind.from_deg), finite(c.wind.speed_kmh); },
                   [](const EnvironmentSink& c) { finite(c.ms); },
                   [](const BalancedSink& c) { finite(c.area_km2); },
                   [](const CloudBase& c) { finite(c.altitude_m); },
                   [](const AddThermal& c) {
                       finite(c.thermal.centre_m);
                       finite(c.thermal.convective_velocity_ms), finite(c.thermal.mixing_height_m);
                   },
                   [](const SetGoal& c) { finite(c.position_m), finite(c.elevation_m); },
                   [](const FlyTask& c) {
                       fuzz_expect(!c.task.points.empty(), "a task has a point");
                       for (const TaskPoint& point : c.task.points) {
                           name(point.name);
                           fuzz_expect(!flightdata::geo_position_problem(point.position), "a task's point on the earth");
                           finite(point.elevation_m), finite(point.zone.radius_m);
                       }
                   },
                   [](const AddTurnpoint& c) { finite(c.position_m), finite(c.elevation_m), finite(c.radius_m); },
                   [](const SafetyHeight& c) { finite(c.metres); },
                   [](const PlaceGlider& c) {
                       finite(c.position_m), finite(c.altitude_m), finite(c.heading_deg), finite(c.airspeed_kmh);
                   },
                   [](const MacCready& c) { finite(c.ms); },
                   [](const FlightSwitch&) {},
                   [](const PilotSwitch&) {},
                   [](const ChoosePilot&) {},
                   [](const Controls& c) { finite(c.airspeed_kmh), finite(c.bank_deg); },
                   [](const Navigation&) {},
                   [](const Origin& c) {
                       fuzz_expect(!flightdata::geo_position_problem(c.position), "the origin a place on the earth");
                   },
                   [](const StartDate& c) { fuzz_expect(!flightdata::utc_date_problem(c.date), "the date a day"); },
                   [](const PilotName& c) { name(c.name); },
                   [](const GliderId& c) { name(c.id); },
               },
               setting);
}

void check_step(const scenario::Command& command) {
    using namespace scenario;
    std::visit(overloaded{
                   [](const PanelFile& c) { name(c.path.string()); },
                   [](const ChooseGlider& c) {
                       name(c.glider);
                       fuzz_expect(c.ballast_l >= 0 && c.ballast_l <= 1000, "the ballast within its range");
                   },
                   [](const FlightSetting& c) { check_flight_setting(c); },
                   [](const SetClock&) {},
                   [](const SetToken& c) { finite(c.value); },
                   [](const Failure&) {},
                   [](const Click& c) { name(c.gauge); name(c.area); },
                   [](const Press& c) { name(c.gauge); name(c.area); },
                   [](const Drag&) {},
                   [](const Release&) {},
                   [](const Reinstall& c) { name(c.gauge); },
                   [](const Snapshot& c) { name(c.name); },
                   [](const RunFor& c) { time(c.duration_ms); },
                   [](const RunTo& c) { time(c.time_ms); },
               },
               command);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const scenario::Scenario parsed = scenario::parse(text, "fuzz.txt");
        for (const scenario::Step& step : parsed.steps) check_step(step.command);
    } catch (const scenario::ScenarioError&) {
    }
    return 0;
}
