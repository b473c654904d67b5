// Each flight setting sets its part of the air, the glider, the pilot or the navigation.
#include "flight_setting.h"

#include "airspeed.h"
#include "frame/units.h"
#include "host/core/base/overloaded.h"

using namespace flight_setting;

void apply_to_flight(const FlightSetting& setting, GliderFlight& flight) {
    // std::visit needs a handler for every alternative of FlightSetting, so a new setting type
    // must get its lambda here or this does not compile.
    std::visit(
        overloaded{
            [&](const SeaLevelPressure& c) { flight.air.sea_level_pressure_hpa = c.hpa; },
            [&](const GroundElevation& c) { flight.air.ground_elevation_m = c.metres; },
            [&](const SetWind& c) { flight.air.wind = c.wind; },
            [&](const EnvironmentSink& c) { flight.air.environment_sink_ms = c.ms; },
            [&](const BalancedSink& c) {
                // Balanced at the height the glider flies at when the setting is made.
                const double height_m = flight.glider.altitude_m - flight.air.ground_elevation_m;
                // The sink balances only the thermals present and the height flown when this
                // setting is applied, so thermals added or a glider placed afterwards are not
                // taken into account; the area goes from km² to m², 2 km² giving 2e6.
                flight.air.environment_sink_ms = balancing_sink_ms(flight.air.thermals, height_m, c.area_km2 * 1e6);
            },
            [&](const CloudBase& c) { flight.air.cloud_base_m = c.altitude_m; },
            [&](const AddThermal& c) { flight.air.thermals.push_back(c.thermal); },
            [&](const SetGoal& c) {
                // While a task is flown, the navigation steering overwrites this goal at its next
                // second.
                flight.pilot.task.goal_m = c.position_m;
                flight.pilot.task.goal_elevation_m = c.elevation_m;
            },
            [&](const FlyTask& c) { flight.fly_task(c.task); },
            [&](const AddTurnpoint& c) {
                TaskPoint point;
                // Points are named by their place in the task: a task of two points makes this
                // "TP3", no task "TP1"; points of a FlyTask count too.
                point.name = "TP" + std::to_string(flight.task() ? flight.task()->points.size() + 1 : 1);
                // The map position is turned into an earth position with the origin as it stands
                // now, so a later Origin setting does not move this point.
                point.position = flight.earth.map.geo_position({c.position_m.east, c.position_m.north});
                point.elevation_m = c.elevation_m;
                point.zone.radius_m = c.radius_m;
                // add_turnpoint rebuilds the task, so the navigation's progress starts over from
                // the first point.
                flight.add_turnpoint(std::move(point));
            },
            [&](const SafetyHeight& c) { flight.pilot.task.safety_height_m = c.metres; },
            [&](const PlaceGlider& c) {
                // A fresh state: every field not set below keeps GliderState's defaults, whatever
                // the glider did before.
                GliderState glider;
                glider.position_m = c.position_m;
                glider.altitude_m = c.altitude_m;
                glider.heading_deg = c.heading_deg;
                glider.true_airspeed_ms =
                    true_airspeed(c.airspeed_kmh / KMH_PER_MS, flight.air.density_kg_m3(c.altitude_m));
                flight.glider = glider;
                // The controls hold the placed airspeed with wings level, so a glider without its
                // pilot flies straight on.
                flight.controls = {c.airspeed_kmh, 0.0};
            },
            [&](const MacCready& c) { flight.pilot.maccready_ms = c.ms; },
            [&](const FlightSwitch& c) { flight.moving = c.on; },
            [&](const PilotSwitch& c) { flight.pilot_on = c.on; },
            [&](const ChoosePilot& c) { flight.pilot.kind = c.kind; },
            [&](const Controls& c) { flight.controls = {c.airspeed_kmh, c.bank_deg}; },
            [&](const Navigation& c) { flight.navigation.mode = c.mode; },
            [&](const Origin& c) { flight.earth.map = flightdata::LocalMap(c.position); },
            [&](const StartDate& c) { flight.earth.start_date = c.date; },
            [&](const PilotName& c) { flight.earth.pilot_name = c.name; },
            [&](const GliderId& c) { flight.earth.glider_id = c.id; },
        },
        setting);
}
