// The sentences we write, read by gpsd's own gpsdecode: every one passes its checksum
// check, and the fixes it decodes have the place, speed, track and altitude we wrote.
#include "host/flightdata/nmea_writer.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "field_tool.h"

namespace flightdata {
namespace {

// A few seconds of flight from a place, one fix a second, as the run writes them.
std::vector<NmeaFix> flight(UtcDate date, int32_t start_ms, GeoPosition start, double track_deg) {
    std::vector<NmeaFix> fixes;
    for (int second = 0; second < 6; ++second) {
        NmeaFix fix;
        fix.date = date;
        fix.utc_time_ms = start_ms + second * 1000;
        if (fix.utc_time_ms >= 86400000) {
            fix.utc_time_ms -= 86400000;
            fix.date = next_day(date);
        }
        fix.valid = true;
        fix.position = GeoPosition{.latitude_deg = start.latitude_deg + 0.00031 * second,
                                   .longitude_deg = normalized_longitude_deg(start.longitude_deg + 0.00047 * second)};
        fix.ground_speed_kmh = 95.0 + 3.3 * second;
        fix.track_deg = track_deg;
        fix.gnss_altitude_m = 1200.0 - 1.7 * second;
        fix.geoid_separation_m = 0.0;
        fix.fix_quality = NMEA_QUALITY_GPS;
        fix.satellites = 9;
        fix.hdop = 0.9;
        fix.pressure_altitude_m = 1150.0 - 1.7 * second;
        fix.indicated_airspeed_kmh = 88.0;
        fix.vario_mps = -0.8;
        fixes.push_back(fix);
    }
    return fixes;
}

struct Flight {
    const char* name;
    std::vector<NmeaFix> fixes;
};

TEST(NmeaWriter, GpsdecodeReadsEverySentenceAndThePlaceAndSpeedWritten) {
    const Flight flights[] = {
        {"north and east", flight({2026, 6, 14}, 11 * 3600000 + 5 * 60000, {52.37, 6.41}, 87.0)},
        {"south and west", flight({2026, 1, 9}, 15 * 3600000, {-34.61, -58.38}, 301.5)},
        {"across the 180 meridian", flight({2026, 3, 2}, 2 * 3600000, {-17.2, 179.9985}, 92.0)},
        {"across midnight UTC", flight({2026, 12, 31}, 86400000 - 3000, {46.5, -0.5}, 180.0)},
    };
    for (const Flight& f : flights) {
        SCOPED_TRACE(f.name);
        std::string stream;
        for (const NmeaFix& fix : f.fixes) stream += nmea_sentences(fix);
        // Verbose, gpsdecode echoes each sentence that passes its checksum check.
        std::istringstream output(flightdata_test::run_field_tool(std::string(GPSDECODE_PROGRAM) + " -v -j", stream));
        std::string echoed;
        std::vector<nlohmann::json> reports;
        for (std::string line; std::getline(output, line);) {
            if (line.starts_with("$"))
                echoed += line + "\n";  // the line keeps its CR
            else if (line.starts_with("{"))
                reports.push_back(nlohmann::json::parse(line));
        }
        EXPECT_EQ(echoed, stream);

        int matched = 0;
        for (const nlohmann::json& report : reports) {
            if (report.value("class", "") != "TPV" || !report.contains("lat")) continue;
            std::string time = report["time"];  // "2026-06-14T11:05:02.000Z"
            for (const NmeaFix& fix : f.fixes) {
                char written[40];
                int32_t s = fix.utc_time_ms / 1000;
                std::snprintf(written, sizeof written, "%sT%02d:%02d:%02d.000Z", iso_date_text(*fix.date).c_str(), s / 3600,
                              s / 60 % 60, s % 60);
                if (time != written) continue;
                ++matched;
                EXPECT_NEAR(report["lat"].get<double>(), fix.position->latitude_deg, 2e-7) << time;
                EXPECT_NEAR(report["lon"].get<double>(), fix.position->longitude_deg, 2e-7) << time;
                EXPECT_NEAR(report["speed"].get<double>() * 3.6, *fix.ground_speed_kmh, 0.02) << time;
                EXPECT_NEAR(report["track"].get<double>(), *fix.track_deg, 0.05) << time;
                EXPECT_NEAR(report["altMSL"].get<double>(), *fix.gnss_altitude_m, 0.05) << time;
            }
        }
        // gpsd reports a fix once it has seen a whole cycle of sentences: all but the first.
        EXPECT_GE(matched, static_cast<int>(f.fixes.size()) - 1);
    }
}

TEST(NmeaWriter, WritesTheSentencesAsTheFieldLaysThemOut) {
    NmeaFix fix;
    fix.date = UtcDate{2026, 7, 4};
    fix.utc_time_ms = ((9 * 60 + 8) * 60 + 7) * 1000 + 250;
    fix.valid = true;
    fix.position = GeoPosition{.latitude_deg = -(33 + 52.123456 / 60.0), .longitude_deg = -(151 + 12.5 / 60.0)};
    fix.ground_speed_kmh = 1.852 * 54.321;
    fix.track_deg = 5.04;
    fix.gnss_altitude_m = -3.25;
    fix.geoid_separation_m = 22.0;
    fix.fix_quality = NMEA_QUALITY_GPS;
    fix.satellites = 7;
    fix.hdop = 1.25;
    fix.pressure_altitude_m = -12.0;
    fix.indicated_airspeed_kmh = 100.0;
    fix.vario_mps = 2.15;
    EXPECT_EQ(nmea_rmc(fix), "$GPRMC,090807.25,A,3352.12346,S,15112.50000,W,54.32,5.0,040726,,,A*54\r\n");
    EXPECT_EQ(nmea_gga(fix), "$GPGGA,090807.25,3352.12346,S,15112.50000,W,1,07,1.2,-3.2,M,22.0,M,,*4C\r\n");
    EXPECT_EQ(nmea_pgrmz(fix), "$PGRMZ,-39,f,2*0D\r\n");
    // q = 1.225 / 2 * (100 / 3.6)² = 472.61 Pa
    EXPECT_EQ(nmea_pov(fix), "$POV,E,2.15,Q,472.61*5D\r\n");

    NmeaFix lost;  // no fix yet: void, no place, no air data
    lost.utc_time_ms = 0;
    EXPECT_EQ(nmea_rmc(lost), "$GPRMC,000000.00,V,,,,,,,,,,N*7D\r\n");
    EXPECT_EQ(nmea_gga(lost), "$GPGGA,000000.00,,,,,0,,,,M,,M,,*48\r\n");
    EXPECT_EQ(nmea_pgrmz(lost), "");
    EXPECT_EQ(nmea_pov(lost), "");
}

}  // namespace
}  // namespace flightdata
