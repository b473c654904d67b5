// The C++ side of the field reader's checks (tests/igc): writes the sample flights' logs
// beside what every fix was given, or dumps what our reader reads from a log, as JSON.
//   igc_field_check write FOLDER
//   igc_field_check dump LOG.igc OUT.json
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>

#include "host/flightdata/igc/igc_date.h"
#include "host/flightdata/igc/igc_log_file.h"
#include "host/flightdata/igc/igc_reader.h"
#include "host/flightdata/igc/igc_records.h"
#include "host/flightdata/igc/igc_text.h"
#include "igc_sample_flights.h"

using namespace flightdata;

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Milliseconds since 1970 of a time utc_s after midnight UTC of date, as igc-parser counts.
double utc_ms(const UtcDate& date, int32_t utc_s) {
    using namespace std::chrono;
    const sys_days day{year{date.year} / month{static_cast<unsigned>(date.month)} / static_cast<unsigned>(date.day)};
    return (static_cast<double>(day.time_since_epoch().count()) * 86400.0 + utc_s) * 1000.0;
}

json optional_number(const std::optional<double>& value) { return value ? json(*value) : json(nullptr); }

// What igc-parser should read from a header text: the characters our writer keeps.
std::string header_text(const std::string& text, std::string_view record_start) {
    return igc_free_text(text, IGC_LINE_MAX_CHARS - record_start.size());
}

void write_samples(const fs::path& folder) {
    fs::create_directories(folder);
    for (const IgcSampleFlight& flight : igc_sample_flights()) {
        {
            IgcLogFile log(folder / (flight.name + ".igc"), flight.header, flight.task, flight.comments);
            for (const IgcFix& fix : flight.fixes) log.write_fix(fix);
            log.write_comment("landed");
            log.close();
        }
        json fixes = json::array();
        for (const IgcFix& fix : flight.fixes)
            fixes.push_back({{"timestamp", utc_ms(flight.header.date, fix.utc_s)},
                             {"latitude", fix.position.latitude_deg},
                             {"longitude", fix.position.longitude_deg},
                             {"pressureAltitude", fix.pressure_altitude_m},
                             {"gpsAltitude", optional_number(fix.gnss_altitude_m)},
                             {"TAS", optional_number(fix.readings.true_airspeed_kmh)},
                             {"IAS", optional_number(fix.readings.indicated_airspeed_kmh)},
                             {"HDT", optional_number(fix.readings.heading_true_deg)},
                             {"VAT", optional_number(fix.readings.total_energy_vario_ms)}});
        const json expected{
            {"pilot", header_text(flight.header.pilot, "HFPLTPILOTINCHARGE:")},
            {"copilot", header_text(flight.header.crew2, "HFCM2CREW2:")},
            {"gliderType", header_text(flight.header.glider_type, "HFGTYGLIDERTYPE:")},
            {"registration", header_text(flight.header.glider_id, "HFGIDGLIDERID:")},
            {"taskPoints", flight.task ? json(flight.task->turnpoints.size() + 4) : json(nullptr)},
            {"comments", flight.comments.size() + 1},
            {"fixes", fixes}};
        std::ofstream(folder / (flight.name + ".expected.json")) << expected.dump() << "\n";
    }
    std::cout << "wrote " << igc_sample_flights().size() << " logs in " << folder.string() << "\n";
}

int dump(const fs::path& log_path, const fs::path& out) {
    const IgcReading reading = read_igc_file(log_path);
    for (const FileProblem& problem : reading.errors) std::cerr << message(problem) << "\n";
    if (!reading.usable()) return 1;
    json fixes = json::array();
    for (const IgcFix& fix : reading.log.fixes)
        fixes.push_back({{"timestamp", utc_ms(reading.log.header.date, fix.utc_s)},
                         {"latitude", fix.position.latitude_deg},
                         {"longitude", fix.position.longitude_deg},
                         {"valid", fix.valid},
                         {"pressureAltitude", fix.pressure_altitude_m},
                         {"gpsAltitude", optional_number(fix.gnss_altitude_m)}});
    const json ours{{"date", iso_date_text(reading.log.header.date)},
                    {"pilot", reading.log.header.pilot},
                    {"gliderType", reading.log.header.glider_type},
                    {"fixes", fixes}};
    fs::create_directories(out.parent_path());
    std::ofstream(out) << ours.dump() << "\n";
    std::cout << "read " << reading.log.fixes.size() << " fixes from " << log_path.string() << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    try {
        if (command == "write" && argc == 3) {
            write_samples(argv[2]);
            return 0;
        }
        if (command == "dump" && argc == 4) return dump(argv[2], argv[3]);
    } catch (const std::exception& e) {
        std::cerr << "igc_field_check: " << e.what() << "\n";
        return 1;
    }
    std::cerr << "usage: igc_field_check write FOLDER | dump LOG.igc OUT.json\n";
    return 2;
}
