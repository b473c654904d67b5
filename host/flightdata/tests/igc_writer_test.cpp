// The IGC writer: records laid out to the byte, places rounded not cut, free text in the
// format's characters, line ends, midnight, a log cut off mid-flight, and every sample
// flight read back by our reader as written.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "host/flightdata/igc/igc_coordinates.h"
#include "host/flightdata/igc/igc_log_file.h"
#include "host/flightdata/igc/igc_reader.h"
#include "host/flightdata/igc/igc_records.h"
#include "host/flightdata/igc/igc_text.h"
#include "igc_sample_flights.h"

using namespace flightdata;

namespace fs = std::filesystem;

namespace {

fs::path temporary_log(const std::string& name) {
    const fs::path folder = fs::temp_directory_path() / "flightdata_igc_tests";
    fs::create_directories(folder);
    return folder / name;
}

std::string file_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> crlf_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    for (std::size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
        lines.push_back(text.substr(at, end - at));
    EXPECT_EQ(at, text.size()) << "the log ends with CRLF";
    return lines;
}

IgcFix fix_at(int32_t utc_s) {
    IgcFix fix;
    fix.utc_s = utc_s;
    fix.position = {.latitude_deg = 45.5, .longitude_deg = 7.25};
    fix.pressure_altitude_m = 1000.0;
    fix.gnss_altitude_m = 1050.0;
    return fix;
}

}  // namespace

TEST(IgcWriter, PlacesAreRoundedToTheThousandthOfAMinuteNeverToSixtyMinutes) {
    struct Case {
        double latitude_deg, longitude_deg;
        const char* written;
    };
    const Case cases[] = {
        {45.5, 7.25, "4530000N00715000E"},
        {-33.0 - 12.3456 / 60.0, -70.0 - 40.0004 / 60.0, "3312346S07040000W"},  // 12.3456' rounds up, 40.0004' down
        {47.0 + 59.9996 / 60.0, 8.0 + 59.99951 / 60.0, "4800000N00900000E"},    // to the next degree, not 60.000'
        {-0.000001, -0.000001, "0000000N00000000E"},                             // rounds to nothing: no southern zero
        {89.9999999, 179.9999999, "9000000N18000000E"},
        {-12.0, -180.0, "1200000S18000000W"},
    };
    for (const Case& c : cases) {
        std::string text;
        append_igc_latitude(text, c.latitude_deg);
        append_igc_longitude(text, c.longitude_deg);
        EXPECT_EQ(text, c.written) << c.latitude_deg << " " << c.longitude_deg;
        const auto latitude = read_igc_latitude(text.substr(0, 8));
        const auto longitude = read_igc_longitude(text.substr(8));
        ASSERT_TRUE(latitude && longitude) << text;
        EXPECT_NEAR(*latitude, c.latitude_deg, 0.0005 / 60.0 + 1e-12) << text;
        EXPECT_NEAR(std::remainder(*longitude - c.longitude_deg, 360.0), 0.0, 0.0005 / 60.0 + 1e-12) << text;
    }
}

TEST(IgcWriter, BRecordCarriesTimePlaceAltitudesAndExtensionsByTheByte) {
    IgcFix fix = fix_at(86400 + 12 * 3600 + 34 * 60 + 56);  // a day later: the time of day
    fix.position = {.latitude_deg = -44.0 - 29.2524 / 60.0, .longitude_deg = 169.0 + 59.3226 / 60.0};
    fix.pressure_altitude_m = -12.4;
    fix.gnss_altitude_m = 345.5;
    fix.readings.fix_accuracy_m = 2.0;
    fix.readings.true_airspeed_kmh = 119.6;
    fix.readings.indicated_airspeed_kmh = 105.2;
    fix.readings.heading_true_deg = 359.6;
    fix.readings.total_energy_vario_ms = -1.24;
    std::string line;
    append_igc_b_record(line, fix);
    //             time  latitude longitude A press gnss  FXA TAS IAS HDT VAT
    EXPECT_EQ(line, "B1234564429252S16959323EA-001200346002120105000-012");
    EXPECT_EQ(igc_i_record(), "I053638FXA3941TAS4244IAS4547HDT4851VAT");

    fix.valid = false;
    fix.gnss_altitude_m.reset();
    fix.pressure_altitude_m = 123456.0;  // beyond five digits: the most that fits
    fix.readings = {};
    line.clear();
    append_igc_b_record(line, fix);
    EXPECT_EQ(line, "B1234564429252S16959323EV99999" + std::string(21, '0'));
}

TEST(IgcWriter, FreeTextKeepsToTheFormatsCharacters) {
    struct Case {
        const char* given;
        std::size_t max_chars;
        const char* written;
    };
    const Case cases[] = {
        {"Zoë Müller-Łukasz", 76, "Zoe Muller-?ukasz"},
        {"  $cost* !not\\ ^up~  ", 76, "?cost? ?not? ?up?"},
        {"two\tlines\r\nhere", 76, "two lines  here"},
        {"G\xFC" "ttler", 76, "Guttler"},  // Latin-1, not UTF-8
        {"ASG 29E (18m)", 7, "ASG 29E"},
        {"ab   cd", 4, "ab"},
    };
    for (const Case& c : cases) EXPECT_EQ(igc_free_text(c.given, c.max_chars), c.written) << c.given;
}

TEST(IgcWriter, HeaderTaskAndCommentsAsTheRecordsLayThemOut) {
    const IgcSampleFlight flight = igc_sample_flights().front();
    IgcHeader header = flight.header;
    EXPECT_EQ(igc_a_record(header), "AXXXPNL-glider panel 1.0.0");
    const std::vector<std::string> expected{
        "HFDTEDATE:210626,01",
        "HFPLTPILOTINCHARGE:Zoe Muller-?ukasz ???",
        "HFCM2CREW2:Jorg Strom second seat",
        "HFGTYGLIDERTYPE:ASK 21",
        "HFGIDGLIDERID:D-1234",
        "HFDTMGPSDATUM:WGS84",
        "HFRFWFIRMWAREVERSION:1.0.0",
        "HFRHWHARDWAREVERSION:simulation",
        "HFFTYFRTYPE:glider panel,simulated flight",
        "HFGPSRECEIVER:simulated,none,0,99999m",
        "HFPRSPRESSALTSENSOR:simulated,none,99999m",
        "HFALGALTGPS:GEO",
        "HFALPALTPRESSURE:ISA",
    };
    EXPECT_EQ(igc_h_records(header), expected);
    const std::vector<std::string> task{
        "C210626095500000000000002Triangle 300 km",
        "C4759400N00750400EFreiburg",
        "C4800000N00751000EStart line",
        "C4730000N00900000ESchaffhausen-Sud",
        "C4830000N00930000ETubingen",
        "C4800000N00751000EFinish",
        "C0000000N00000000ELANDING",
    };
    EXPECT_EQ(igc_c_records(*flight.task), task);
    const std::string long_comment(100, 'x');
    const auto comments = igc_l_records("XXX", "scenario: " + long_comment);
    ASSERT_EQ(comments.size(), 3u);  // broken at the blank, then at the line's room
    EXPECT_EQ(comments[0], "LXXXscenario:");
    EXPECT_EQ(comments[1], "LXXX" + std::string(72, 'x'));
    EXPECT_EQ(comments[2], "LXXX" + std::string(28, 'x'));
    EXPECT_TRUE(igc_l_records("XXX", "  \t ").empty());
}

TEST(IgcWriter, ALogGoesOnPastMidnightAsTheFormatDoesIt) {
    const fs::path path = temporary_log("midnight.igc");
    IgcHeader header;
    header.date = {2026, 12, 31};
    {
        IgcLogFile log(path, header);
        for (int32_t t = 86398; t <= 86401; ++t) log.write_fix(fix_at(t));
        EXPECT_THROW(log.write_fix(fix_at(86400)), std::invalid_argument);
    }
    const std::vector<std::string> lines = crlf_lines(file_text(path));
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[1], "HFDTEDATE:311226,01");  // the date of the first fix; none after midnight
    std::vector<std::string> times;
    for (const std::string& line : lines)
        if (line[0] == 'B') times.push_back(line.substr(1, 6));
    EXPECT_EQ(times, (std::vector<std::string>{"235958", "235959", "000000", "000001"}));
    const IgcReading reading = read_igc_file(path);
    ASSERT_TRUE(reading.usable());
    EXPECT_EQ(reading.log.fixes.back().utc_s, 86401);
}

TEST(IgcWriter, AFlightThatStartsAfterMidnightIsDatedTheNextDay) {
    const fs::path path = temporary_log("next-day.igc");
    IgcHeader header;
    header.date = {2028, 2, 28};
    IgcLogFile(path, header).write_fix(fix_at(2 * 86400 + 5));
    const std::vector<std::string> lines = crlf_lines(file_text(path));
    EXPECT_EQ(lines[1], "HFDTEDATE:010328,01");  // 2028 is a leap year: 28 Feb + 2 days
    EXPECT_EQ(lines.back().substr(0, 7), "B000005");
}

TEST(IgcWriter, AStoppedFlightKeepsWhatWasFlownSoFar) {
    const fs::path path = temporary_log("stopped.igc");
    {
        IgcLogFile log(path, IgcHeader{}, std::nullopt, {"before the first fix"});
        for (int32_t t = 3600; t < 3660; ++t) log.write_fix(fix_at(t));
        log.write_comment("after a minute");
        log.flush();
        EXPECT_EQ(read_igc_file(path).log.fixes.size(), 60u) << "flushed: readable while the flight goes on";
    }  // unwound, as a stopped run is
    const IgcReading reading = read_igc_file(path);
    ASSERT_TRUE(reading.usable());
    EXPECT_EQ(reading.log.fixes.size(), 60u);
    EXPECT_EQ(reading.log.comments, (std::vector<std::string>{"XXXbefore the first fix", "XXXafter a minute"}));
    EXPECT_THROW(IgcLogFile(temporary_log("no-such-folder") / "x.igc", IgcHeader{}), std::runtime_error);
}

TEST(IgcWriter, OurReaderReadsEverySampleFlightAsWritten) {
    for (const IgcSampleFlight& flight : igc_sample_flights()) {
        SCOPED_TRACE(flight.name);
        const fs::path path = temporary_log(flight.name + ".igc");
        {
            IgcLogFile log(path, flight.header, flight.task, flight.comments);
            for (const IgcFix& fix : flight.fixes) log.write_fix(fix);
        }
        const std::string bytes = file_text(path);
        for (const std::string& line : crlf_lines(bytes)) {
            EXPECT_LE(line.size(), IGC_LINE_MAX_CHARS) << line;
            for (const char c : line) EXPECT_TRUE(igc_character_allowed(c)) << line;
            EXPECT_NE(line[0], 'G');
        }
        const IgcReading reading = parse_igc(bytes, "log.igc");
        ASSERT_TRUE(reading.usable()) << reading.errors.front().text;
        EXPECT_TRUE(reading.warnings.empty()) << reading.warnings.front().text;
        const IgcLog& log = reading.log;
        EXPECT_EQ(log.header.glider_type, igc_free_text(flight.header.glider_type, 76));
        EXPECT_EQ(log.task.has_value(), flight.task.has_value());
        if (flight.task) {
            EXPECT_EQ(log.task->turnpoints.size(), flight.task->turnpoints.size());
        }
        ASSERT_EQ(log.fixes.size(), flight.fixes.size());
        // The log counts from the midnight before its first fix.
        const int32_t day_start_s = flight.fixes.front().utc_s / 86400 * 86400;
        for (std::size_t i = 0; i < log.fixes.size(); ++i) {
            const IgcFix& got = log.fixes[i];
            const IgcFix& given = flight.fixes[i];
            SCOPED_TRACE(i);
            EXPECT_EQ(got.utc_s, given.utc_s - day_start_s);
            EXPECT_NEAR(got.position.latitude_deg, given.position.latitude_deg, 0.0005 / 60.0 + 1e-12);
            EXPECT_NEAR(std::remainder(got.position.longitude_deg - given.position.longitude_deg, 360.0), 0.0,
                        0.0005 / 60.0 + 1e-12);
            EXPECT_NEAR(got.pressure_altitude_m, given.pressure_altitude_m, 0.5);
            ASSERT_TRUE(got.gnss_altitude_m);
            EXPECT_NEAR(*got.gnss_altitude_m, *given.gnss_altitude_m, 0.5);
            EXPECT_NEAR(*got.readings.true_airspeed_kmh, *given.readings.true_airspeed_kmh, 0.5);
            EXPECT_NEAR(*got.readings.total_energy_vario_ms, *given.readings.total_energy_vario_ms, 0.05 + 1e-9);
            EXPECT_NEAR(std::remainder(*got.readings.heading_true_deg - *given.readings.heading_true_deg, 360.0), 0.0,
                        0.5);
        }
    }
}
