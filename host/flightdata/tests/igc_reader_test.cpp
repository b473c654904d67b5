// The IGC reader: what real recorders write (line ends, header names, Latin-1, widths of
// extensions, midnight, missing altitudes, V fixes, K records) and what it refuses, each
// with the line it is on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/flightdata/igc/igc_extensions.h"
#include "host/flightdata/igc/igc_reader.h"

using namespace flightdata;

namespace fs = std::filesystem;

namespace {

const std::string HEAD =
    "AXCSAAA\n"
    "HFDTE081116\n"
    "HFPLTPILOTINCHARGE:Jane Doe\n";

// A fix at HHMMSS, valid or not, pressure and GNSS altitude, and extension characters.
std::string fix(const std::string& time, char validity = 'A', const std::string& pressure = "00468",
                const std::string& gnss = "00423", const std::string& extensions = "") {
    return "B" + time + "4429252S16959323E" + validity + pressure + gnss + extensions + "\n";
}

IgcReading read(const std::string& text) { return parse_igc(text, "log.igc"); }

std::string first_error(const IgcReading& reading) {
    return reading.errors.empty() ? "(no error)"
                                  : std::to_string(reading.errors.front().line) + ": " + reading.errors.front().text;
}

}  // namespace

TEST(IgcReader, LineEndsOfEveryKindReadAlike) {
    const std::string lf = HEAD + fix("120000") + fix("120001") + "LXCSend";
    std::string crlf, cr;
    for (const char c : lf) {
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        cr += c == '\n' ? '\r' : c;
    }
    for (const std::string& text : {lf, crlf, cr, "\xEF\xBB\xBF" + crlf}) {
        const IgcReading reading = read(text);
        ASSERT_TRUE(reading.usable()) << first_error(reading);
        EXPECT_EQ(reading.log.fixes.size(), 2u);
        EXPECT_EQ(reading.log.header.pilot, "Jane Doe");
        EXPECT_EQ(reading.log.comments, std::vector<std::string>{"XCSend"});
    }
}

TEST(IgcReader, HeaderNamesInAnyCaseLongOrShortAndTextsInLatin1) {
    const std::string text =
        "ALXV6MLFLIGHT:1\n"
        "HFDTEDATE:010799,02\n"
        "HFGTYGliderType:ASG-29E (18m)\n"
        "HFpltPilotInCharge:J\xF6rg Str\xF6m\n"          // Latin-1
        "HFCM2CREW2:Zo\xC3\xAB\n"                // UTF-8 stays so
        "HPGIDGLIDERID: D-KXYZ \n"
        "HFFTYFRTYPE:LXNAV,LX8080\n"
        "HFALGALTGPS:ELL\n" +
        fix("120000");
    const IgcReading reading = read(text);
    ASSERT_TRUE(reading.usable()) << first_error(reading);
    const IgcHeader& header = reading.log.header;
    EXPECT_EQ(header.manufacturer, "LXV");
    EXPECT_EQ(header.serial, "6ML");
    EXPECT_EQ(header.program, "FLIGHT:1");
    EXPECT_EQ(header.date, (UtcDate{1999, 7, 1}));
    EXPECT_EQ(header.flight_number, 2);
    EXPECT_EQ(header.glider_type, "ASG-29E (18m)");
    EXPECT_EQ(header.pilot, "J\xC3\xB6rg Str\xC3\xB6m");
    EXPECT_EQ(header.crew2, "Zo\xC3\xAB");
    EXPECT_EQ(header.glider_id, "D-KXYZ");
    EXPECT_EQ(header.recorder_type, "LXNAV,LX8080");
    EXPECT_EQ(header.gnss_altitude, "ELL");
    EXPECT_EQ(header.pressure_altitude, "") << "what the log does not say stays empty";
}

TEST(IgcReader, ExtensionsReadAtTheWidthsRecordersDeclare) {
    struct Case {
        const char* code;
        const char* characters;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"TAS", "120", 120.0},      {"TAS", "11984", 119.84}, {"GSP", "0951", 95.1},   {"IAS", "098", 98.0},
        {"VAT", "-0072", -0.72},    {"VAT", "-012", -1.2},    {"VAT", "-12", -1.2},    {"VAT", "025", 2.5},
        {"VAR", "00150", 1.5},      {"ENL", "250", 0.25},     {"HDT", "359", 359.0},   {"FXA", "035", 35.0},
        {"TAS", "1 0", std::nullopt}, {"TAS", "", std::nullopt}, {"VAT", "--12", std::nullopt},
        {"TAS", "abc", std::nullopt}, {"ENL", "+123456789", std::nullopt}, {"TAS", "1234567890", std::nullopt},
        {"TAS", "-0016", std::nullopt}, {"GSP", "-12", std::nullopt}, {"HDT", "-05", std::nullopt},
    };
    for (const Case& c : cases) {
        const IgcExtensionCode* code = find_igc_extension_code(c.code);
        ASSERT_NE(code, nullptr) << c.code;
        const std::optional<double> value = igc_extension_value(*code, c.characters);
        ASSERT_EQ(value.has_value(), c.value.has_value()) << c.code << " " << c.characters;
        if (value) {
            EXPECT_NEAR(*value, *c.value, 1e-9) << c.code << " " << c.characters;
        }
    }

    // In a log: an I record wide TAS and VAT, with LAD/LOD for more decimals of the place.
    const std::string text = HEAD + "I043638FXA3943TAS4448VAT4949LAD\n" +
                             "B1200004429252S16959323EA004680042303511984-00725\n" +
                             "B1200014429252S16959323EA0046800423035119\n";  // ends early
    const IgcReading reading = read(text);
    ASSERT_TRUE(reading.usable()) << first_error(reading);
    const auto& fixes = reading.log.fixes;
    ASSERT_EQ(fixes.size(), 2u);
    EXPECT_NEAR(*fixes[0].readings.true_airspeed_kmh, 119.84, 1e-9);
    EXPECT_NEAR(*fixes[0].readings.total_energy_vario_ms, -0.72, 1e-9);
    EXPECT_NEAR(*fixes[0].readings.fix_accuracy_m, 35.0, 1e-9);
    EXPECT_NEAR(fixes[0].position.latitude_deg, -(44.0 + 29.2525 / 60.0), 1e-12);
    EXPECT_FALSE(fixes[1].readings.true_airspeed_kmh) << "the record ends inside TAS";
    EXPECT_EQ(reading.log.fix_extensions.size(), 4u);
    EXPECT_EQ(reading.log.fix_extensions[1], (IgcExtension{"TAS", 39, 43}));
    ASSERT_EQ(reading.warnings.size(), 1u);
    EXPECT_NE(reading.warnings[0].text.find("end before the bytes"), std::string::npos);
}

TEST(IgcReader, TimeRunsOnPastMidnightKeepsRepeatedSecondsAndDropsSmallStepsBack) {
    const std::string text = HEAD + fix("235958") + fix("235959") + fix("235959") + fix("000000") + fix("235957") +
                             fix("000003") + "K000004\n";
    const IgcReading reading = read(text);
    ASSERT_TRUE(reading.usable()) << first_error(reading);
    std::vector<int32_t> times;
    for (const IgcFix& f : reading.log.fixes) times.push_back(f.utc_s);
    EXPECT_EQ(times, (std::vector<int32_t>{86398, 86399, 86399, 86400, 86403}));
    ASSERT_EQ(reading.warnings.size(), 1u);
    EXPECT_EQ(reading.warnings[0].line, 8);  // 23:59:57 after midnight: three seconds back, left out
    ASSERT_EQ(reading.log.recorder_data.size(), 1u);
    EXPECT_EQ(reading.log.recorder_data[0].utc_s, 86404);
}

TEST(IgcReader, AltitudesMissingAndFixesWithoutAPlace) {
    const IgcReading reading = read(HEAD + fix("120000", 'V', "00000", "00000") + fix("120001", 'A', "00000", "00512") +
                                    fix("120002", 'A', "00000", "-0012"));
    ASSERT_TRUE(reading.usable()) << first_error(reading);
    const auto& fixes = reading.log.fixes;
    ASSERT_EQ(fixes.size(), 3u);
    EXPECT_FALSE(fixes[0].valid) << "kept for its time, flagged as no place";
    EXPECT_FALSE(fixes[0].gnss_altitude_m);
    EXPECT_EQ(fixes[1].gnss_altitude_m, 512.0);
    EXPECT_EQ(fixes[2].gnss_altitude_m, -12.0);
    EXPECT_TRUE(reading.log.pressure_altitude_missing) << "every pressure altitude 0: fly the GNSS altitude";
    EXPECT_FALSE(read(HEAD + fix("120000", 'A', "-0012")).log.pressure_altitude_missing);
}

TEST(IgcReader, RecorderDataByItsJRecordAndTheDeclaredTask) {
    const std::string text = HEAD + "J020810WDI1113WSP\n" +
                             "C081116224317000000000001Out and back\n"
                             "C0000000N00000000ETAKEOFF\n"
                             "C4346000S17007700EL235-MT COOK\n"
                             "C4530700S16919000EL530 ROXBURGH\n"
                             "C4429030S16958700E001-OMARAMA\n"
                             "C4429252S16959323EHOME\n" +
                             fix("120000") + "K120000270035\n";
    const IgcReading reading = read(text);
    ASSERT_TRUE(reading.usable()) << first_error(reading);
    ASSERT_EQ(reading.log.recorder_data.size(), 1u);
    EXPECT_EQ(reading.log.recorder_data[0].readings.wind_from_deg, 270.0);
    EXPECT_EQ(reading.log.recorder_data[0].readings.wind_speed_kmh, 35.0);
    ASSERT_TRUE(reading.log.task);
    const IgcTask& task = *reading.log.task;
    EXPECT_EQ(task.name, "Out and back");
    EXPECT_EQ(task.declared_utc_s, 22 * 3600 + 43 * 60 + 17);
    EXPECT_FALSE(task.takeoff) << "0°/0°: not given";
    EXPECT_EQ(task.start.name, "L235-MT COOK");
    EXPECT_NEAR(task.start.position.latitude_deg, -(43.0 + 46.0 / 60.0), 1e-12);
    ASSERT_EQ(task.turnpoints.size(), 1u);
    EXPECT_EQ(task.turnpoints[0].name, "L530 ROXBURGH");
    EXPECT_EQ(task.finish.name, "001-OMARAMA");
    ASSERT_TRUE(task.landing);
    EXPECT_EQ(task.landing->name, "HOME");
}

TEST(IgcReader, RecordsThatCannotBeReadAreLeftOutWithTheirLine) {
    const std::string text = HEAD + fix("120000") + "B12000\n" + fix("126000") + fix("120001").replace(8, 1, "X") +
                             "I01\n" + fix("120002", 'Q') + fix("120003");
    const IgcReading reading = read(text);
    ASSERT_TRUE(reading.usable()) << first_error(reading);
    EXPECT_EQ(reading.log.fixes.size(), 2u);
    std::vector<int> lines;
    for (const FileProblem& warning : reading.warnings) lines.push_back(warning.line);
    EXPECT_EQ(lines, (std::vector<int>{5, 6, 7, 8, 9}));
}

TEST(IgcReader, WhatItCannotReadItSaysWithTheLine) {
    struct Case {
        const char* name;
        std::string bytes;
        int line;
        const char* says;
    };
    const Case cases[] = {
        {"a PNG renamed", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), 1, "not an IGC log: an IGC log begins with its A record; it is a PNG picture"},
        {"text", "Hello\nB120000\n", 1, "it begins with \"Hello\""},
        {"empty", "", 0, "empty"},
        {"no fixes", HEAD + "LXCSnothing flown\n", 0, "no fixes: the log holds no B records"},
        {"only V fixes", HEAD + fix("120000", 'V') + fix("120001", 'V'), 0, "no fix has a place: each of the 2 B records is marked V"},
        {"time back", HEAD + fix("120000") + fix("120100") + fix("120030"), 6, "the time runs back: a fix at 12:00:30 comes after 12:01:00"},
        {"a week of days", HEAD + [] {
             std::string fixes;
             for (int day = 0; day < 8; ++day) fixes += fix("000000") + fix("080000") + fix("160000");
             return fixes;
         }(), 4 + 3 * 7, "the times run on past 7 days after the log's date"},
        {"no date", "AXXXABC\n" + fix("120000"), 2, "a fix before the date"},
        {"not a date", "AXXXABC\nHFDTEDATE:310216,01\n" + fix("120000"), 2, "the date (HFDTE) is no date"},
        {"task without points", HEAD + "C081116224317000000000000Nothing\n" + fix("120000"), 4, "the task declares no points"},
        {"task of two points", HEAD + "C081116224317000000000000Two\nC4346000S17007700EA\nC4346000S17007700EB\n" + fix("120000"), 4, "the task names 2 points"},
    };
    for (const Case& c : cases) {
        const IgcReading reading = read(c.bytes);
        ASSERT_FALSE(reading.usable()) << c.name;
        EXPECT_EQ(reading.errors.front().line, c.line) << c.name << ": " << reading.errors.front().text;
        EXPECT_NE(reading.errors.front().text.find(c.says), std::string::npos) << c.name << ": " << reading.errors.front().text;
    }
    EXPECT_EQ(message(read("AXXX\n").errors.front()), "log.igc: no fixes: the log holds no B records (1 lines read)");
    EXPECT_EQ(message(read("Hello\n").errors.front()), "log.igc:1: not an IGC log: an IGC log begins with its A record; it begins with \"Hello\"");
}

TEST(IgcReader, AFileTooLargeIsRefusedBeforeItIsRead) {
    const fs::path folder = fs::temp_directory_path() / "flightdata_igc_tests";
    fs::create_directories(folder);
    const fs::path big = folder / "200MB.igc";
    { std::ofstream(big) << "AXXX"; }
    fs::resize_file(big, 200'000'000);  // sparse: nothing is written, nothing read
    const IgcReading reading = read_igc_file(big);
    ASSERT_FALSE(reading.usable());
    EXPECT_EQ(message(reading.errors.front()),
              big.string() + ": 200.0 MB, larger than the 32 MB an IGC log may be (a day of one fix a second is under "
                             "10 MB): not read");
    fs::remove(big);
    EXPECT_EQ(read_igc_file(folder / "missing.igc").errors.front().text, "no such file");
    EXPECT_EQ(read_igc_file(folder).errors.front().text, "not a plain file");
}
