// A log's fixes looked up in the replay's flight.
#include "logged_moments.h"

#include "frame/units.h"
#include "replay_flight.h"

namespace {

std::string airspeed_source(const ReplayFlight& flight, size_t estimated, size_t moments) {
    if (estimated == 0) return "the log's true airspeed (TAS)";
    size_t winds = 0;
    for (const WindEstimate& wind : flight.turn_winds())
        if (wind.quality >= WIND_LEAST_QUALITY && wind.time_s <= flight.landing_s()) ++winds;
    std::string text = estimated < moments ? "the log's true airspeed (TAS) where its fixes carry it, else the replay's "
                                             "estimate |ground velocity - wind|"
                                           : "the replay's estimate |ground velocity - wind|, for the log carries no true "
                                             "airspeed";
    text += winds == 0 ? "; no full turn gave a wind, so it is the ground speed: a headwind shows as a slower glider "
                         "and a tailwind as a faster one"
                       : "; the wind from " + std::to_string(winds) +
                             " full turns, each kept until the next: a wind that changes between climbs shows as "
                             "a slower or faster glider";
    return text;
}

}  // namespace

LoggedMoments logged_moments(const flightdata::IgcLog& log) {
    LoggedMoments logged;
    const ReplayFlight flight(log, {}, logged.warnings);
    if (flight.empty()) return logged;
    logged.altitude_from_gnss = flight.on_gnss_altitude();
    size_t estimated = 0;
    for (const TrackFix& fix : flight.track().fixes()) {
        if (fix.time_s < flight.takeoff_s() || fix.time_s > flight.landing_s()) continue;
        const FlightSample sample = flight.sample(fix.time_s);
        const flightdata::IgcReadings& readings = log.fixes[fix.fix_index].readings;
        FlightMoment moment;
        moment.time_s = flight.utc_s(fix.time_s);
        moment.pressure_altitude_m = sample.pressure_altitude_m;
        // The fix's own true airspeed where it has one: the replay's sample takes it only
        // between two fixes that both carry it.
        moment.true_airspeed_ms = readings.true_airspeed_kmh ? *readings.true_airspeed_kmh / KMH_PER_MS
                                                             : sample.true_airspeed_ms;
        if (readings.true_airspeed_kmh && readings.indicated_airspeed_kmh)
            moment.indicated_airspeed_kmh = *readings.indicated_airspeed_kmh;
        estimated += readings.true_airspeed_kmh ? 0 : 1;
        moment.heading_deg = sample.heading_deg;
        moment.circling = flight.derived(fix.time_s).circling;
        logged.moments.push_back(moment);
    }
    logged.airspeed_estimated = estimated > 0;
    logged.airspeed_source = airspeed_source(flight, estimated, logged.moments.size());
    if (logged.altitude_from_gnss) logged.airspeed_source += "; the GNSS altitude, for the log has no pressure altitude";
    return logged;
}
