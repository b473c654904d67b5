// Fuzzes the replay's model of a flight with whatever log the IGC reader takes: making
// the flight from it never crashes, and it keeps its promises (takeoff before landing
// within the fixes, climbs in order, and at every moment an aircraft of finite numbers
// on the earth, with a wind of a quality from 0 to 1); the task its navigation flies is
// made or refused with a reason.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "host/flightdata/igc/igc_reader.h"
#include "host/replay/replay_flight.h"
#include "host/replay/replay_task.h"

namespace {

// The moments looked at: evenly over the track, and just either side of its ends.
constexpr int MOMENTS = 64;

bool finite(std::initializer_list<double> values) {
    for (const double value : values)
        if (!std::isfinite(value)) return false;
    return true;
}

void check_moment(const ReplayFlight& flight, double time_s) {
    const FlightSample s = flight.sample(time_s);
    fuzz_expect(finite({s.altitude_m, s.pressure_altitude_m, s.indicated_airspeed_kmh, s.true_airspeed_ms,
                        s.vertical_speed_ms, s.heading_deg, s.bank_deg, s.pitch_deg, s.ground_speed_kmh, s.track_deg,
                        s.position_m.east, s.position_m.north}),
                "every figure of the aircraft is a number");
    fuzz_expect(s.indicated_airspeed_kmh >= 0.0 && s.ground_speed_kmh >= 0.0, "speeds are never negative");
    fuzz_expect(!flightdata::geo_position_problem(s.geo_position), "the aircraft is on the earth");
    const ReplayDerived derived = flight.derived(time_s);
    fuzz_expect(std::isfinite(derived.turn_rate_deg_s), "the turn rate is a number");
    if (derived.wind)
        fuzz_expect(finite({derived.wind->velocity_ms.east, derived.wind->velocity_ms.north}) &&
                        derived.wind->quality >= 0.0 && derived.wind->quality <= 1.0,
                    "a wind is a number of a quality from 0 to 1");
    flight.logged(time_s);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const flightdata::IgcReading reading = flightdata::parse_igc(bytes, "fuzz.igc");
    if (!reading.usable()) return 0;
    std::vector<std::string> warnings;
    const ReplayFlight flight(reading.log, ReplaySettings{}, warnings);
    if (flight.empty()) return 0;
    const double end_s = flight.track().end_s();
    fuzz_expect(0.0 <= flight.takeoff_s() && flight.takeoff_s() <= flight.landing_s() && flight.landing_s() <= end_s,
                "takeoff before landing, within the fixes");
    double last_end_s = -1.0;
    for (const ReplayClimb& climb : flight.climbs()) {
        fuzz_expect(climb.start_s <= climb.end_s && climb.start_s >= last_end_s, "climbs in order, each forward in time");
        fuzz_expect(std::isfinite(climb.gain_m) && std::isfinite(climb.average_ms), "a climb's gain is a number");
        last_end_s = climb.end_s;
    }
    for (int i = 0; i <= MOMENTS; ++i) check_moment(flight, end_s * i / MOMENTS);
    for (const double time_s : {-1.0, 0.01, end_s - 0.01, end_s + 1.0}) check_moment(flight, time_s);
    for (const bool declared : {true, false}) {
        try {
            const NavigationTask task = replay_task(reading.log, flight, declared);
            fuzz_expect(!task.points.empty(), "a task has a point to fly to");
        } catch (const std::exception& e) {
            fuzz_expect(declared && e.what()[0] != '\0', "only a declared task is refused, with a reason");
        }
    }
    return 0;
}
