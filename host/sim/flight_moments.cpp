// A run's trace read column by column; a log's fixes turned into moments.
#include "flight_moments.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>
#include <string_view>

#include "frame/units.h"
#include "host/core/base/host_error.h"
#include "host/flightdata/geodesic.h"
#include "host/flightdata/igc/igc_summary.h"

namespace {

// The first `count` comma-separated fields of a trace row (its leading columns hold no quotes).
std::vector<std::string_view> leading_fields(std::string_view row, size_t count) {
    std::vector<std::string_view> fields;
    while (fields.size() < count) {
        const size_t comma = row.find(',');
        fields.push_back(row.substr(0, comma));
        if (comma == std::string_view::npos) break;
        row.remove_prefix(comma + 1);
    }
    return fields;
}

std::optional<double> number_of(std::string_view text) {
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The turn from one direction to the next, the short way round [-180, 180).
double turn_deg(double from_deg, double to_deg) {
    return std::fmod(std::fmod(to_deg - from_deg + 180.0, 360.0) + 360.0, 360.0) - 180.0;
}

}  // namespace

std::vector<FlightMoment> run_trace_moments(const std::filesystem::path& trace_csv) {
    std::ifstream in(trace_csv, std::ios::binary);
    if (!in) throw HostError(trace_csv.string() + ": cannot be read");
    const std::string where = trace_csv.string() + ":";
    std::string row;
    if (!std::getline(in, row)) throw HostError(where + "1: empty, not a run's trace");
    const char* names[] = {"time_s", "phase", "pressure_altitude_m", "ias_kmh", "true_airspeed_ms", "heading_deg"};
    size_t column[6] = {};
    size_t width = 0;
    {
        const std::vector<std::string_view> header = leading_fields(row, 200);
        for (size_t i = 0; i < 6; ++i) {
            size_t found = 0;
            while (found < header.size() && header[found] != names[i]) ++found;
            if (found == header.size())
                throw HostError(where + "1: no column " + names[i] + ": not a run's trace");
            column[i] = found;
            width = std::max(width, found + 1);
        }
    }
    std::vector<FlightMoment> moments;
    for (int line = 2; std::getline(in, row); ++line) {
        const std::vector<std::string_view> fields = leading_fields(row, width);
        if (fields.size() < width) throw HostError(where + std::to_string(line) + ": a row shorter than the header");
        const std::string_view phase = fields[column[1]];
        if (phase == "tow") continue;  // before the release: nothing flown yet
        double value[6] = {};
        for (const size_t i : {0, 2, 3, 4, 5}) {
            const std::optional<double> number = number_of(fields[column[i]]);
            if (!number)
                throw HostError(where + std::to_string(line) + ": " + names[i] + " is not a number: \"" +
                                std::string(fields[column[i]]) + "\"");
            value[i] = *number;
        }
        moments.push_back({value[0], value[2], value[4], value[3], value[5], phase == "climb"});
    }
    return moments;
}

LoggedMoments log_moments(const flightdata::IgcLog& log) {
    LoggedMoments logged;
    const flightdata::IgcSummary summary = flightdata::summarize_igc(log);
    if (!summary.takeoff_fix || !summary.landing_fix) return logged;
    std::vector<const flightdata::IgcFix*> fixes;
    for (size_t i = *summary.takeoff_fix; i <= *summary.landing_fix; ++i)
        if (log.fixes[i].valid) fixes.push_back(&log.fixes[i]);
    // One airspeed for the whole flight: the log's own only where every fix carries it.
    size_t with_tas = 0;
    for (const flightdata::IgcFix* fix : fixes) with_tas += fix->readings.true_airspeed_kmh.has_value() ? 1 : 0;
    const bool all_tas = !fixes.empty() && with_tas == fixes.size();
    logged.airspeed_from_ground_speed = !all_tas;
    logged.altitude_from_gnss = log.pressure_altitude_missing;
    logged.airspeed_source =
        all_tas ? "the log's true airspeed (TAS)"
                : std::string("the ground speed between fixes, with no wind: ") +
                      (with_tas > 0 ? "not every fix of the log carries the true airspeed"
                                    : "the log carries no true airspeed") +
                      ", so a headwind shows as a slower glider and a tailwind as a faster one, and the fit is the "
                      "glider's only in calm air";
    if (logged.altitude_from_gnss) logged.airspeed_source += "; the GNSS altitude, for the log has no pressure altitude";
    for (size_t i = 0; i < fixes.size(); ++i) {
        const flightdata::IgcFix& fix = *fixes[i];
        // The track and ground speed over the fixes either side.
        const flightdata::IgcFix& before = *fixes[i > 0 ? i - 1 : i];
        const flightdata::IgcFix& after = *fixes[i + 1 < fixes.size() ? i + 1 : i];
        const flightdata::GeodesicLine line = flightdata::geodesic_inverse(before.position, after.position);
        const double dt_s = double(after.utc_s - before.utc_s);
        FlightMoment moment;
        moment.time_s = double(fix.utc_s);
        moment.pressure_altitude_m = logged.altitude_from_gnss ? fix.gnss_altitude_m.value_or(0.0) : fix.pressure_altitude_m;
        if (all_tas) moment.true_airspeed_ms = *fix.readings.true_airspeed_kmh / KMH_PER_MS;
        else moment.true_airspeed_ms = dt_s > 0.0 ? line.distance_m / dt_s : 0.0;
        if (all_tas && fix.readings.indicated_airspeed_kmh) moment.indicated_airspeed_kmh = *fix.readings.indicated_airspeed_kmh;
        moment.heading_deg = fix.readings.heading_true_deg.value_or(line.initial_bearing_deg);
        logged.moments.push_back(moment);
    }
    // Circling: the way flown turns half a circle or more within the window either side.
    std::vector<double> turned(logged.moments.size(), 0.0);  // from the first moment on
    for (size_t i = 1; i < turned.size(); ++i)
        turned[i] = turned[i - 1] + turn_deg(logged.moments[i - 1].heading_deg, logged.moments[i].heading_deg);
    size_t from = 0, to = 0;
    for (size_t i = 0; i < logged.moments.size(); ++i) {
        const double t = logged.moments[i].time_s;
        while (logged.moments[from].time_s < t - CIRCLING_WINDOW_S) ++from;
        while (to + 1 < logged.moments.size() && logged.moments[to + 1].time_s <= t + CIRCLING_WINDOW_S) ++to;
        logged.moments[i].circling = std::fabs(turned[to] - turned[from]) >= 180.0;
    }
    return logged;
}
