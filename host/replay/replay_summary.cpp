// Formatting and saving a replay's summary.
#include "replay_summary.h"

#include <cmath>
#include <cstdio>

#include "host/flightdata/igc/igc_date.h"
#include "host/run/run_clock_text.h"
#include "navigation/navigation_program.h"

namespace {

// Formats with printf's "%.*f", so the value is rounded to the given number of decimals:
// fixed(3.14159, 2) is "3.14", and 0 decimals prints no decimal point.
std::string fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// "HH:MM:SS" of the log's day, past midnight the next day's time.
std::string clock_of(int32_t utc_s) { return flightdata::igc_time_of_day_text(utc_s % SECONDS_PER_DAY); }

// JSON has no NaN, so a NaN (such as a variometer average that was not read) becomes null instead
// of a number.
nlohmann::json number_or_null(double value) { return std::isnan(value) ? nlohmann::json(nullptr) : nlohmann::json(value); }

}  // namespace

std::string replay_summary_text(const ReplaySummary& summary) {
    const ReplayResult& r = summary.result;
    // The speed-up is simulated over wall seconds: 3600 s flown in 12 s prints "300x real time". A
    // wall time of 0 prints "at once" instead, which avoids dividing by zero.
    const double simulated_s = double(r.simulated_ms) / 1000.0;
    std::string text = "replayed " + r.facts.log_file.filename().string() + ": " + clock_text(r.simulated_ms) + " in " +
                       std::to_string(r.frames) + " frames, " + fixed(summary.wall_s, 2) + " s of wall time (" +
                       (summary.wall_s > 0 ? fixed(simulated_s / summary.wall_s, 0) + "x real time)\n" : "at once)\n");
    // Present only when a run ended early, so a reader knows the figures below cover only part of
    // the flight.
    if (!summary.stopped.empty()) text += "  stopped before its end: " + summary.stopped + "; this is the part flown\n";
    // The duration is widened to 64 bits before it is multiplied into milliseconds; a day's
    // seconds times 1000 would also fit in 32 bits, but clock_text takes int64_t.
    text += "  takeoff " + clock_of(r.facts.takeoff_utc_s) + " UTC, landing " + clock_of(r.facts.landing_utc_s) + " UTC (" +
            clock_text(int64_t(r.facts.landing_utc_s - r.facts.takeoff_utc_s) * 1000) + "), " + std::to_string(r.facts.fixes) + " fixes, " +
            fixed(r.facts.distance_km, 1) + " km along the fixes, highest " + fixed(r.facts.max_altitude_m, 0) + " m\n";
    // An empty glider name means no glider was chosen, so the built-in polar was flown; the
    // polar's source follows in brackets either way.
    text += "  glider: " + (r.facts.glider.empty() ? std::string("the built-in polar") : r.facts.glider) + " (" + r.facts.polar + ")\n";
    text += "  goal: " + r.facts.goal + "\n";
    text += std::string("  airspeed: ") +
            (r.facts.true_airspeed_logged ? "the log's true airspeed" : "the log has none: worked out from the ground speed and the wind") +
            "\n";
    if (r.facts.on_gnss_altitude) text += "  altitude: the log has no pressure altitude; flown on its GNSS altitude\n";
    text += "  " + std::to_string(r.climbs.size()) + " climbs:\n";
    // One line per climb: its clock span, gain and average, then the variometer's average or "not
    // read" when it is NaN. The wind is added only when the climb's turns gave one, as
    // from-direction/km/h: a velocity of {5, 0} m/s prints 270/18.
    for (const ReplayClimbResult& c : r.climbs) {
        text += "    " + clock_of(c.start_utc_s) + "-" + clock_of(c.end_utc_s) + "  +" + fixed(c.climb.gain_m, 0) +
                " m  " + fixed(c.climb.average_ms, 2) + " m/s, variometer " +
                (std::isnan(c.vario_average_ms) ? std::string("not read") : fixed(c.vario_average_ms, 2) + " m/s");
        if (c.climb.wind)
            text += ", wind " + fixed(wind_from_deg(c.climb.wind->velocity_ms), 0) + "/" +
                    fixed(wind_kmh(c.climb.wind->velocity_ms), 0) + " km/h (quality " + fixed(c.climb.wind->quality, 2) +
                    ", " + std::to_string(c.climb.full_turns) + " turns)";
        text += "\n";
    }
    // Warnings from reading and flying the log come last, one line each.
    for (const std::string& warning : r.facts.warnings) text += "  warning: " + warning + "\n";
    return text;
}

// Holds the same facts as the text with numbers left unrounded. A missing value (wind, glider,
// stop reason, vario) is written as null rather than left out, so every climb and every summary
// has the same keys.
nlohmann::json replay_summary_json(const ReplaySummary& summary) {
    const ReplayResult& r = summary.result;
    nlohmann::json climbs = nlohmann::json::array();
    for (const ReplayClimbResult& c : r.climbs) {
        const auto& wind = c.climb.wind;
        climbs.push_back({
            {"start_utc", clock_of(c.start_utc_s)},
            {"end_utc", clock_of(c.end_utc_s)},
            {"gain_m", c.climb.gain_m},
            {"average_ms", c.climb.average_ms},
            {"vario_average_ms", number_or_null(c.vario_average_ms)},
            {"wind_from_deg", wind ? nlohmann::json(wind_from_deg(wind->velocity_ms)) : nlohmann::json(nullptr)},
            {"wind_kmh", wind ? nlohmann::json(wind_kmh(wind->velocity_ms)) : nlohmann::json(nullptr)},
            {"wind_quality", wind ? nlohmann::json(wind->quality) : nlohmann::json(nullptr)},
            {"full_turns", c.climb.full_turns},
        });
    }
    nlohmann::json files = nlohmann::json::array();
    // Only the file names are stored, since the files lie in the folder named under "folder".
    for (const std::filesystem::path& file : r.files) files.push_back(file.filename().string());
    return {
        {"log", r.facts.log_file.string()},
        {"folder", summary.folder.string()},
        {"takeoff_utc", clock_of(r.facts.takeoff_utc_s)},
        {"landing_utc", clock_of(r.facts.landing_utc_s)},
        {"duration_s", r.facts.landing_utc_s - r.facts.takeoff_utc_s},
        {"fixes", r.facts.fixes},
        {"distance_km", r.facts.distance_km},
        {"max_altitude_m", r.facts.max_altitude_m},
        {"logged_glider", r.facts.logged_glider},
        {"glider", r.facts.glider.empty() ? nlohmann::json(nullptr) : nlohmann::json(r.facts.glider)},
        {"polar", r.facts.polar},
        {"goal", r.facts.goal},
        {"true_airspeed_logged", r.facts.true_airspeed_logged},
        {"on_gnss_altitude", r.facts.on_gnss_altitude},
        {"climbs", climbs},
        {"warnings", r.facts.warnings},
        {"simulated_s", double(r.simulated_ms) / 1000.0},
        {"frames", r.frames},
        {"wall_s", summary.wall_s},
        {"stopped", summary.stopped.empty() ? nlohmann::json(nullptr) : nlohmann::json(summary.stopped)},
        {"files", files},
    };
}

// The text is written before the JSON. If writing the text throws, no JSON is written. The paths
// come back in that same order.
std::vector<std::filesystem::path> write_replay_summary(const ReplaySummary& summary, const std::filesystem::path& folder) {
    const std::filesystem::path text = folder / "summary.txt", json = folder / "summary.json";
    write_file_atomically(text, replay_summary_text(summary));
    write_file_atomically(json, replay_summary_json(summary).dump(2) + "\n");
    return {text, json};
}
