// A scenario: a scripted flight of the panel, one command a line, run in order at the
// current simulated time; "run" and "at" move the time on. scenarios/README.md gives
// the whole language; in short:
//
//   # a comment                        (also after a command)
//   panel ../panels/glider.cfg         the panel to fly, relative to the scenario file
//   polar LS-4 [ballast 100]           the glider flown: a glider of the library or a polar
//                                      file, with water ballast [l]; before the first
//                                      frame, and GLIDER.QVD is written for the computer
//   pressure 1013.25                   sea-level pressure [hPa]
//   ground 150                         elevation of the flat ground [m]
//   wind 0 15                          from 0 degrees, 15 km/h
//   sink 0.2 | sink balanced 400       environmental sink [m/s], or what balances the
//                                      thermals over an area [km^2]
//   thermal 0.05 3.5 4.5 2200          east, north [km], w* [m/s], mixing height [m]
//   cloudbase 1800                     the thermals' cumulus bases [m above sea level]:
//                                      the pilot leaves a climb 100 m below them
//   goal 0 30 150                      east, north [km], elevation [m]
//   safety 200                         the pilot's height over the goal on arrival [m]
//   glider 0 0 1000 0 100              east, north [km], altitude [m], heading, IAS [km/h]
//   maccready 1.5                      the pilot's setting [m/s]
//   clock 14:30:00                     the simulator's clock (tokens 3, 4, 5) reads this now,
//                                      taken as UTC
//   origin 52.0572 5.9239              the place of east/north 0/0 on the earth [degrees]
//   date 2026-06-21                    the UTC date at simulated time 0
//   pilotname Anna de Vries            the pilot and the glider's registration the
//   gliderid PH-1234                   flight's log (flight.igc) names
//   flight on | off                    off: the glider stops and no longer writes the
//                                      tokens it drives (airspeed, vertical speed,
//                                      altitude, pitch, bank), so "set" holds for them
//   pilot instrument | reckoning       who flies: by the flight computer's MacCready page
//                                      while it shows, or (as it starts) by its own reckoning
//   pilot on | off                     with the pilot off the glider flies:
//   controls 100 0                     IAS [km/h], bank [degrees, right positive]
//   nav on | off | invalid             the navigation program
//   set 0x14F 2                        a simulator token (nan, inf and -inf too)
//   failure 12 on | off                a simulator failure key
//   click QT.T-KOR 105 40 [3]          click at a face point of a gauge (3 times)
//   click "Corvantis T-KOR" GO [3]     ... or on a mouse area by name; a gauge by its
//                                      module or its gauge name, quoted with spaces
//   press QT.T-KOR 103 277             press and hold; drag 110 280; release
//   press QT.T-KOR up                  ... on an area by name
//   reinstall QT.T-KOR                 kill the gauge and install it again
//   snapshot NAME [on climb|final-glide|arrived]
//   polartest 80 100 130 160 [glide 40] straight glides at these airspeeds, the pilot off:
//                                      each held POLAR_TEST_SETTLE_S, then glided
//   run 5:00 [until arrived]           run for a time: seconds, m:ss or h:mm:ss
//   at 1:30:00                         run until a simulated time
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "host/sim/flight_setting.h"
#include "host/sim/pilot.h"
#include "scenario_problem.h"

namespace scenario {

// The flight's settings (air, thermals, glider, pilot, task, navigation) are commands too.
using namespace flight_setting;

struct PanelFile { std::filesystem::path path; };  // as written, relative to the scenario
// The glider flown, by both the simulated glider and the flight computer's glider file:
// a glider of the library or a polar file relative to the scenario, with water ballast.
struct ChooseGlider { std::string glider; double ballast_l; };
struct SetClock { int64_t seconds_of_day; };
struct SetToken { uint32_t token; double value; };
struct Failure { uint32_t key; bool active; };
// A click or press at a face point, or on a mouse area by name (area_names), whose
// middle the point becomes once the gauge is known; area empty: at x, y.
struct Click { std::string gauge; int x, y, times; std::string area; };
struct Press { std::string gauge; int x, y; std::string area; };
struct Drag { int x, y; };
struct Release {};
struct Reinstall { std::string gauge; };
struct Snapshot { std::string name; std::optional<PilotPhase> on; bool captioned = true; };  // picture: uncaptioned
struct RunFor { int64_t duration_ms; std::optional<PilotPhase> until; };
struct RunTo { int64_t time_ms; };

// Every command; the check (scenario_check) and the player (scenario_player) visit it
// with one line per kind, so a kind neither handles does not compile.
using Command = std::variant<PanelFile, ChooseGlider, FlightSetting, SetClock, SetToken, Failure, Click, Press, Drag, Release, Reinstall,
                             Snapshot, RunFor, RunTo>;

// Whether a command runs frames: a click one after each press and release, a run and an
// "at" until their time. The others take effect at once, between frames.
bool takes_frames(const Command& command);

struct Step {
    int line;
    Command command;
};

struct Scenario {
    std::filesystem::path file;
    std::vector<Step> steps;
};

// A polar test's glide at each speed: the time to settle at it, and to glide by default.
constexpr double POLAR_TEST_SETTLE_S = 20.0;
constexpr double POLAR_TEST_GLIDE_S = 40.0;

// The longest time a run or an "at" may name: a thousand hours of simulated time.
constexpr int64_t LONGEST_TIME_MS = int64_t(1000) * 3600 * 1000;
// How far from the origin a place may lie [km].
constexpr double FARTHEST_PLACE_KM = 1000.0;

// Parses every line and reports every line that cannot be used, all at once: a
// ScenarioError with a Problem for each, and the lines that could be read.
Scenario parse(std::string_view text, const std::filesystem::path& file);
// Reads and parses a file; a file that cannot be read, or a folder, is a ScenarioError
// naming it.
Scenario read(const std::filesystem::path& file);

// "90", "1:30", "1:00:00", "2.5": a simulated time or duration in milliseconds, at most
// LONGEST_TIME_MS; nullopt for anything else.
std::optional<int64_t> parse_time_ms(std::string_view text);

}  // namespace scenario
