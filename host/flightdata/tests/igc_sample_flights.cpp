// The sample flights: a glider circling and gliding, placed and timed to reach the
// cases a log's writer can get wrong.
#include "igc_sample_flights.h"

#include <cmath>
#include <numbers>

namespace flightdata {

namespace {

constexpr double RAD = std::numbers::pi / 180.0;
constexpr double METRES_PER_DEG = 111195.0;

struct Start {
    int32_t utc_s;
    double latitude_deg;
    double longitude_deg;
    double pressure_altitude_m;
    double gnss_above_pressure_m;
    double track_deg;
};

// A glider that glides for a minute, then circles for one, again and again: airspeed,
// heading and vario with decimals, as the simulation gives them.
std::vector<IgcFix> flight(const Start& start, int seconds) {
    std::vector<IgcFix> fixes;
    double latitude = start.latitude_deg;
    double longitude = start.longitude_deg;
    double altitude = start.pressure_altitude_m;
    double track = start.track_deg;
    for (int t = 0; t < seconds; ++t) {
        const bool circling = (t / 60) % 2 == 1;
        const double tas_kmh = circling ? 92.37 + 3.0 * std::sin(t * 0.3) : 131.62 + 8.0 * std::sin(t * 0.05);
        const double vario_ms = circling ? 2.26 + 0.8 * std::sin(t * 0.7) : -1.14 - 0.3 * std::cos(t * 0.2);
        IgcFix fix;
        fix.utc_s = start.utc_s + t;
        fix.position = {.latitude_deg = latitude, .longitude_deg = longitude};
        fix.pressure_altitude_m = altitude;
        fix.gnss_altitude_m = altitude + start.gnss_above_pressure_m;
        fix.readings.fix_accuracy_m = 2.0;
        fix.readings.true_airspeed_kmh = tas_kmh;
        fix.readings.indicated_airspeed_kmh = tas_kmh * 0.93;
        fix.readings.heading_true_deg = track;
        fix.readings.total_energy_vario_ms = vario_ms;
        fixes.push_back(fix);
        const double step_m = tas_kmh / 3.6;
        latitude += step_m * std::cos(track * RAD) / METRES_PER_DEG;
        longitude += step_m * std::sin(track * RAD) / (METRES_PER_DEG * std::cos(latitude * RAD));
        if (longitude > 180.0) longitude -= 360.0;
        if (longitude < -180.0) longitude += 360.0;
        altitude += vario_ms;
        track = std::fmod(track + (circling ? 18.0 : 0.0) + 360.0, 360.0);
    }
    return fixes;
}

IgcHeader header(UtcDate date, std::string pilot, std::string glider_type, std::string glider_id) {
    IgcHeader header;
    header.serial = "PNL";
    header.program = "glider panel 1.0.0";
    header.date = date;
    header.pilot = std::move(pilot);
    header.crew2 = "";
    header.glider_type = std::move(glider_type);
    header.glider_id = std::move(glider_id);
    header.firmware_version = "1.0.0";
    header.hardware_version = "simulation";
    header.recorder_type = "glider panel,simulated flight";
    header.gps_receiver = "simulated,none,0,99999m";
    header.pressure_sensor = "simulated,none,99999m";
    return header;
}

IgcTaskPoint point(double latitude_deg, double longitude_deg, std::string name) {
    return {{.latitude_deg = latitude_deg, .longitude_deg = longitude_deg}, std::move(name)};
}

}  // namespace

std::vector<IgcSampleFlight> igc_sample_flights() {
    std::vector<IgcSampleFlight> flights;

    IgcSampleFlight north{"cross-country", header({2026, 6, 21}, "Zoë Müller-Łukasz ~$*", "ASK 21", "D-1234"), {}, {}, {}};
    north.header.crew2 = "Jörg Ström\tsecond seat";
    IgcTask task;
    task.declared_date = {2026, 6, 21};
    task.declared_utc_s = 9 * 3600 + 55 * 60;
    task.name = "Triangle 300 km";
    task.takeoff = point(47.99, 7.84, "Freiburg");
    task.start = point(48.0, 7.85, "Start line");
    task.turnpoints = {point(47.5, 8.9999999, "Schaffhausen-Süd"), point(48.5, 9.5, "Tübingen")};
    task.finish = point(48.0, 7.85, "Finish");
    task.landing = std::nullopt;
    north.task = task;
    north.comments = {"scenario: cross-country.txt", "panel: glider.cfg, glider ASK 21, MacCready 1.5"};
    // Starts on 47°59.9996' north, which the log writes as 48°00.000'.
    north.fixes = flight({10 * 3600, 47.0 + 59.9996 / 60.0, 7.0 + 59.99996 / 60.0, 812.4, 47.6, 45.0}, 1200);
    flights.push_back(north);

    IgcSampleFlight midnight{"midnight", header({2026, 12, 31}, "Night Owl", "LS4", "OH-123"), {}, {}, {}};
    midnight.comments = {"across midnight UTC and the year's end"};
    midnight.fixes = flight({23 * 3600 + 50 * 60, 61.5, 25.1, 1500.0, 20.0, 270.0}, 1200);
    flights.push_back(midnight);

    // Starts after midnight of its header's date: the log is dated the next day.
    IgcSampleFlight late{"after-midnight", header({2026, 2, 28}, "Late Start", "Discus 2b", "SE-UXX"), {}, {}, {}};
    late.fixes = flight({86400 + 30, 59.3, 18.0, 600.0, 25.0, 90.0}, 120);
    flights.push_back(late);

    IgcSampleFlight south{"south-west", header({2026, 1, 10}, "Kiwi Flyer", "Duo Discus", "ZK-GXY"), {}, {}, {}};
    south.task = IgcTask{{2026, 1, 10}, 3600, "Across the date line",
                         std::nullopt, point(-44.4, -179.95, "East of the line"), {point(-44.5, 179.9, "West of the line")},
                         point(-44.4, -179.95, "East again"), point(-44.41, -179.96, "Home")};
    south.fixes = flight({2 * 3600, -44.42, -179.97, 1800.0, 15.0, 250.0}, 900);
    flights.push_back(south);

    IgcSampleFlight sea{"low-over-sea", header({2026, 8, 3}, "Sea Breeze", "ASG 29E (18m)", "G-CLOW"), {}, {}, {}};
    sea.fixes = flight({14 * 3600, 53.2, -4.6, -38.0, 30.0, 180.0}, 300);
    for (IgcFix& fix : sea.fixes) {
        fix.pressure_altitude_m = -38.0 - 0.5 * std::sin(fix.utc_s * 0.01);
        fix.gnss_altitude_m = fix.pressure_altitude_m + 30.0;
    }
    flights.push_back(sea);
    return flights;
}

}  // namespace flightdata
