// The flight's own description, as a scenario sets it up: the air and its thermals, the
// glider, its pilot and task, and the navigation program, each setting plain data, and
// what each does to a GliderFlight.
#pragma once

#include <string>
#include <variant>

#include "flight_earth.h"
#include "glider_flight.h"
#include "ground_vector.h"
#include "navigation/navigation_program.h"
#include "thermal.h"
#include "wind.h"

namespace flight_setting {

struct SeaLevelPressure { double hpa; };
struct GroundElevation { double metres; };
struct SetWind { Wind wind; };
struct EnvironmentSink { double ms; };
struct BalancedSink { double area_km2; };  // what balances the thermals over an area
struct CloudBase { double altitude_m; };  // where the thermals' clouds begin, above sea level
struct AddThermal { Thermal thermal; };
struct SetGoal { GroundVector position_m; double elevation_m; };
struct FlyTask { NavigationTask task; };  // a task of points on the earth (a .cup task)
// A point more of the scenario's task, on the map: a cylinder of radius_m about it.
struct AddTurnpoint { GroundVector position_m; double elevation_m, radius_m; };
struct SafetyHeight { double metres; };  // the pilot's height over the goal on arrival
struct PlaceGlider { GroundVector position_m; double altitude_m, heading_deg, airspeed_kmh; };
struct MacCready { double ms; };
struct FlightSwitch { bool on; };  // off: the glider stops and writes no tokens
struct PilotSwitch { bool on; };   // off: the glider flies the controls
struct ChoosePilot { PilotKind kind; };  // who flies: by its own reckoning, or by the flight computer
struct Controls { double airspeed_kmh, bank_deg; };
struct Navigation { NavigationMode mode; };
struct Origin { flightdata::GeoPosition position; };  // the place of the map's 0/0, on the earth
struct StartDate { flightdata::UtcDate date; };       // the UTC date at simulated time 0
struct PilotName { std::string name; };               // for the flight's log
struct GliderId { std::string id; };                  // the glider's registration, for the log

}  // namespace flight_setting

using FlightSetting =
    std::variant<flight_setting::SeaLevelPressure, flight_setting::GroundElevation, flight_setting::SetWind,
                 flight_setting::EnvironmentSink, flight_setting::BalancedSink, flight_setting::CloudBase,
                 flight_setting::AddThermal,
                 flight_setting::SetGoal, flight_setting::FlyTask, flight_setting::AddTurnpoint, flight_setting::SafetyHeight, flight_setting::PlaceGlider,
                 flight_setting::MacCready, flight_setting::FlightSwitch, flight_setting::PilotSwitch,
                 flight_setting::ChoosePilot, flight_setting::Controls, flight_setting::Navigation,
                 flight_setting::Origin, flight_setting::StartDate, flight_setting::PilotName,
                 flight_setting::GliderId>;

// Sets the setting's part of the flight, at once.
void apply_to_flight(const FlightSetting& setting, GliderFlight& flight);
