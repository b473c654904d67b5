// The reader: our own sentences back in chunks of any size, and what real streams hold
// that is not a good sentence.
#include "host/flightdata/nmea_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "host/flightdata/nmea_checksum.h"
#include "host/flightdata/nmea_writer.h"

namespace flightdata {
namespace {

NmeaFix sample_fix(int second) {
    NmeaFix fix;
    fix.date = UtcDate{2026, 8, 30};
    fix.utc_time_ms = 13 * 3600000 + second * 1000;
    fix.valid = true;
    fix.position = GeoPosition{.latitude_deg = -45.123456 + 0.001 * second, .longitude_deg = 179.99 + 0.004 * second};
    fix.position->longitude_deg = normalized_longitude_deg(fix.position->longitude_deg);
    fix.ground_speed_kmh = 101.3;
    fix.track_deg = 359.9;
    fix.gnss_altitude_m = 850.4;
    fix.geoid_separation_m = 12.5;
    fix.fix_quality = NMEA_QUALITY_GPS;
    fix.satellites = 11;
    fix.hdop = 0.8;
    fix.pressure_altitude_m = 800.0 - second;
    fix.indicated_airspeed_kmh = 95.0 + second;
    fix.true_airspeed_kmh = 99.5;
    fix.vario_mps = 1.5 - 0.25 * second;
    return fix;
}

std::vector<NmeaFix> read_all(const std::string& stream, NmeaReader& reader, std::size_t chunk) {
    std::vector<NmeaFix> fixes;
    for (std::size_t i = 0; i < stream.size(); i += chunk) {
        auto some = reader.feed(std::string_view(stream).substr(i, chunk));
        fixes.insert(fixes.end(), some.begin(), some.end());
    }
    return fixes;
}

TEST(NmeaReader, ReadsBackWhatTheWriterWroteInChunksOfAnySize) {
    std::string stream;
    for (int second = 0; second < 5; ++second) stream += nmea_sentences(sample_fix(second));
    for (std::size_t chunk : {std::size_t{1}, std::size_t{7}, std::size_t{64}, stream.size()}) {
        SCOPED_TRACE("chunks of " + std::to_string(chunk));
        NmeaReader reader;
        std::vector<NmeaFix> fixes = read_all(stream, reader, chunk);
        EXPECT_EQ(reader.counts().sentences_read, 20);
        EXPECT_EQ(reader.counts().sentences_bad, 0);
        EXPECT_EQ(reader.counts().bytes_skipped, 0);
        ASSERT_EQ(fixes.size(), 10U);  // RMC, then GGA completing it
        for (int second = 0; second < 5; ++second) {
            const NmeaFix& read = fixes[static_cast<std::size_t>(2 * second + 1)];
            NmeaFix written = sample_fix(second);
            EXPECT_TRUE(read.valid);
            EXPECT_EQ(read.utc_time_ms, written.utc_time_ms);
            ASSERT_TRUE(read.date);
            EXPECT_EQ(iso_date_text(*read.date), "2026-08-30");
            ASSERT_TRUE(read.position);
            EXPECT_NEAR(read.position->latitude_deg, written.position->latitude_deg, 1e-7);  // 1/100000 minute
            EXPECT_NEAR(read.position->longitude_deg, written.position->longitude_deg, 1e-7);
            EXPECT_NEAR(*read.ground_speed_kmh, 101.3, 0.01);
            EXPECT_NEAR(*read.track_deg, 359.9, 1e-9);
            EXPECT_NEAR(*read.gnss_altitude_m, 850.4, 1e-9);
            EXPECT_NEAR(*read.geoid_separation_m, 12.5, 1e-9);
            EXPECT_EQ(read.fix_quality, NMEA_QUALITY_GPS);
            EXPECT_EQ(read.satellites, 11);
            EXPECT_NEAR(*read.hdop, 0.8, 1e-9);
            EXPECT_NEAR(*read.pressure_altitude_m, *written.pressure_altitude_m, 0.3048 / 2);  // whole feet
            EXPECT_NEAR(*read.indicated_airspeed_kmh, *written.indicated_airspeed_kmh, 0.01);
            EXPECT_NEAR(*read.true_airspeed_kmh, 99.5, 1e-9);
            EXPECT_NEAR(*read.vario_mps, *written.vario_mps, 1e-9);
        }
    }
}

struct BadCase {
    const char* name;
    std::string stream;
    int fixes;
    int read;
    int bad;
};

std::string line(const std::string& body, const char* end = "\r\n") {
    std::string sentence = nmea_sentence(body);
    return sentence.substr(0, sentence.size() - 2) + end;
}

TEST(NmeaReader, CountsAndSkipsWhatIsNoGoodSentence) {
    const std::string rmc = "GNRMC,120000.00,A,5130.00000,N,00007.50000,W,10.0,90.0,010626,,,A";
    const std::string gga = "GLGGA,120000.00,5130.00000,N,00007.50000,W,2,05,1.5,30.0,M,47.0,M,,";
    const BadCase cases[] = {
        {"any talker, LF only", line(rmc, "\n") + line(gga, "\n"), 2, 2, 0},
        {"CR only", line(rmc, "\r") + line(gga, "\r"), 2, 2, 0},
        {"garbage between sentences", "\x01\xff garbage" + line(rmc) + "more\x80" + line(gga), 2, 2, 0},
        {"checksum wrong", "$" + rmc + "*00\r\n" + line(gga), 1, 1, 1},
        {"checksum in lower case", "$" + rmc + "*" + [&] {
             char hex[3];
             std::snprintf(hex, sizeof hex, "%02x", nmea_checksum(rmc));
             return std::string(hex);
         }() + "\r\n",
         1, 1, 0},
        {"no checksum", "$" + rmc + "\r\n", 0, 0, 1},
        {"cut in half by the next sentence", line(rmc).substr(0, 30) + line(gga), 1, 1, 1},
        {"cut at the end of the stream", line(gga) + line(rmc).substr(0, 30), 1, 1, 0},
        {"a byte outside ASCII inside", line(rmc).insert(10, "\xe9"), 0, 0, 1},
        {"overlong", "$" + std::string(300, 'A') + "\r\n" + line(gga), 1, 1, 1},
        {"latitude minutes of 60", line("GPRMC,120000,A,5160.00000,N,00007.5,W,,,010626,,"), 0, 0, 1},
        {"date of no day", line("GPRMC,120000,A,5130.0,N,00007.5,W,,,310226,,"), 0, 0, 1},
        {"hour 24", line("GPGGA,240000,5130.0,N,00007.5,W,1,05,1.5,30.0,M,,M,,"), 0, 0, 1},
        {"hemisphere missing", line("GPGGA,120000,5130.0,,00007.5,W,1,05,1.5,30.0,M,,M,,"), 0, 0, 1},
        {"a number with an exponent", line("GPRMC,120000,A,5130.0,N,00007.5,W,1e3,,010626,,"), 0, 0, 1},
        {"other sentences are counted and passed over", line("GPGSA,A,3,,,,,,,,,,,,,1.0,1.0,1.0") + line("PFLAU,0,1,1,1"), 0, 2,
         0},
        {"an air data value that cannot be read", line("POV,E,1.5,Q,abc") + line("PGRMZ,12x,f,2"), 0, 0, 2},
        {"the empty stream", "", 0, 0, 0},
    };
    for (const BadCase& c : cases) {
        NmeaReader reader;
        std::vector<NmeaFix> fixes = reader.feed(c.stream);
        EXPECT_EQ(static_cast<int>(fixes.size()), c.fixes) << c.name;
        EXPECT_EQ(reader.counts().sentences_read, c.read) << c.name;
        EXPECT_EQ(reader.counts().sentences_bad, c.bad) << c.name << ": " << reader.last_problem();
    }
}

TEST(NmeaReader, AVoidFixIsNoValidFix) {
    NmeaReader reader;
    auto fixes = reader.feed(line("GPRMC,235959.50,V,,,,,,,311226,,,N") + line("GPGGA,235959.50,,,,,0,00,,,M,,M,,") +
                             line("GPRMC,000000.00,A,4500.0,S,17000.0,E,0.0,,010127,,,A"));
    ASSERT_EQ(fixes.size(), 3U);
    EXPECT_FALSE(fixes[0].valid);
    EXPECT_FALSE(fixes[0].position);
    EXPECT_FALSE(fixes[1].valid);
    EXPECT_TRUE(fixes[2].valid);
    EXPECT_EQ(iso_date_text(*fixes[2].date), "2027-01-01");
    EXPECT_EQ(fixes[2].position->latitude_deg, -45.0);
    EXPECT_FALSE(fixes[2].gnss_altitude_m);  // of the second before: not this fix's
}

TEST(NmeaReader, AirDataIsTakenWholeOrNotAtAll) {
    NmeaReader reader;
    reader.feed(line("POV,E,1.5,Q,100.0") + line("POV,E,-2.0,Q,x"));
    auto fixes = reader.feed(line("GPRMC,120000,A,5130.0,N,00007.5,W,,,010626,,"));
    ASSERT_EQ(fixes.size(), 1U);
    EXPECT_EQ(*fixes[0].vario_mps, 1.5);
    EXPECT_NEAR(*fixes[0].indicated_airspeed_kmh, 3.6 * std::sqrt(2.0 * 100.0 / 1.225), 1e-9);
}

TEST(NmeaReader, RandomBytesNeverMakeAFixOfNothing) {
    std::mt19937 random(7);
    std::string garbage;
    for (int i = 0; i < 100000; ++i) garbage += static_cast<char>(random() % 4 == 0 ? "$*,\r\n"[random() % 5] : random() % 256);
    NmeaReader reader;
    std::vector<NmeaFix> fixes = read_all(garbage, reader, 13);
    EXPECT_TRUE(fixes.empty());
    EXPECT_GT(reader.counts().sentences_bad, 0);
}

}  // namespace
}  // namespace flightdata
