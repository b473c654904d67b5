// Waypoints of .cup files as the field writes them, and what is refused with FILE:LINE.
#include "host/flightdata/cup_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace flightdata {
namespace {

// As SeeYou writes a file: CR LF, the header, names and descriptions with commas in quotes.
const std::string SEEYOU_FILE =
    "name,code,country,lat,lon,elev,style,rwdir,rwlen,rwwidth,freq,desc,userdata,pics\r\n"
    "\"Cross Hands\",\"CSS\",UK,5147.809N,00405.003W,525ft,1,,,,,\"Turn Point, A48/A476, Between Cross Hands and "
    "Gorslas\",,\r\n"
    "\"Lesce\",\"LJBL\",SI,4621.379N,01410.467E,504.0m,5,144,1130.0m,30m,123.500,\"Home Airfield\",,\r\n"
    "\"Aiton, \"\"the field\"\"\",\"O23L\",FR,4533.517N,00614.050E,299.9m,3,110,300.0m,,,\"Large flat area\"\r\n"
    "\"Sea level\",,,0000.000S,17959.999W,,,,,,,\r\n";

double degrees(int whole, double minutes) { return whole + minutes / 60.0; }

TEST(CupFile, ReadsWaypointsAsSeeYouWritesThem) {
    CupReading reading = parse_cup(SEEYOU_FILE, "waypoints.cup");
    ASSERT_TRUE(reading.problems.empty()) << message(reading.problems.front());
    const auto& w = reading.file.waypoints;
    ASSERT_EQ(w.size(), 4U);

    EXPECT_EQ(w[0].name, "Cross Hands");
    EXPECT_EQ(w[0].code, "CSS");
    EXPECT_EQ(w[0].country, "UK");
    EXPECT_DOUBLE_EQ(w[0].position.latitude_deg, degrees(51, 47.809));
    EXPECT_DOUBLE_EQ(w[0].position.longitude_deg, -degrees(4, 5.003));
    EXPECT_DOUBLE_EQ(*w[0].elevation_m, 525 * 0.3048);
    EXPECT_EQ(w[0].style, CUP_STYLE_WAYPOINT);
    EXPECT_FALSE(w[0].runway_direction_deg);
    EXPECT_FALSE(w[0].runway_length_m);
    EXPECT_EQ(w[0].description, "Turn Point, A48/A476, Between Cross Hands and Gorslas");
    EXPECT_EQ(w[0].line, 2);

    EXPECT_EQ(w[1].name, "Lesce");
    EXPECT_DOUBLE_EQ(*w[1].elevation_m, 504.0);
    EXPECT_EQ(w[1].style, CUP_STYLE_SOLID_AIRFIELD);
    EXPECT_EQ(*w[1].runway_direction_deg, 144.0);
    EXPECT_EQ(*w[1].runway_length_m, 1130.0);
    EXPECT_EQ(*w[1].runway_width_m, 30.0);
    EXPECT_EQ(w[1].frequency, "123.500");

    EXPECT_EQ(w[2].name, "Aiton, \"the field\"");
    EXPECT_EQ(w[2].style, CUP_STYLE_OUTLANDING);

    EXPECT_EQ(w[3].name, "Sea level");
    EXPECT_EQ(w[3].position.latitude_deg, 0.0);
    EXPECT_DOUBLE_EQ(w[3].position.longitude_deg, -degrees(179, 59.999));
    EXPECT_FALSE(w[3].elevation_m);
    EXPECT_EQ(w[3].style, CUP_STYLE_UNKNOWN);

    EXPECT_EQ(reading.file.waypoint("lesce"), &w[1]);  // case does not matter when only one is alike
    EXPECT_EQ(reading.file.waypoint("Lesc"), nullptr);
}

TEST(CupFile, ReadsTheColumnsInAnyOrderAndTheOlderLayouts) {
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"columns in another order, LF", "lat,lon,elev,name,code,country,style\n4621.379N,01410.467E,1654ft,Lesce,LJBL,SI,5\n"},
        {"the older header", "Title,Code,Country,Latitude,Longitude,Elevation,Style,Direction,Length,Frequency,Description\n"
                             "\"Lesce\",LJBL,SI,4621.379N,01410.467E,1654ft,5,144,1130m,123.500,\n"},
        {"no header", "\"Lesce\",LJBL,SI,4621.379N,01410.467E,1654ft,5,144,1130m,123.500,\n"},
        {"columns left out at the end, a byte order mark, a bare number of metres",
         "\xEF\xBB\xBFname,code,country,lat,lon,elev,style\r\nLesce,LJBL,SI,4621.379n,01410.467e,504.1392,5\r\n"},
    };
    for (const Case& c : cases) {
        CupReading reading = parse_cup(c.text, "any.cup");
        ASSERT_TRUE(reading.problems.empty()) << c.name << ": " << message(reading.problems.front());
        ASSERT_EQ(reading.file.waypoints.size(), 1U) << c.name;
        const CupWaypoint& lesce = reading.file.waypoints[0];
        EXPECT_EQ(lesce.name, "Lesce") << c.name;
        EXPECT_DOUBLE_EQ(lesce.position.latitude_deg, degrees(46, 21.379)) << c.name;
        EXPECT_DOUBLE_EQ(lesce.position.longitude_deg, degrees(14, 10.467)) << c.name;
        EXPECT_NEAR(*lesce.elevation_m, 1654 * 0.3048, 1e-9) << c.name;
        EXPECT_EQ(lesce.style, CUP_STYLE_SOLID_AIRFIELD) << c.name;
    }
}

TEST(CupFile, ReadsLatin1AsUtf8) {
    CupReading reading = parse_cup("name,code,country,lat,lon,elev,style\r\n\"Mont\xE9limar \x80\",,FR,4433.000N,00444.000E,0m,1\r\n",
                                   "latin1.cup");
    ASSERT_TRUE(reading.problems.empty());
    EXPECT_EQ(reading.file.waypoints[0].name, "Mont\xC3\xA9limar \xE2\x82\xAC");
    CupReading utf8 = parse_cup("name,lat,lon\nMont\xC3\xA9limar,4433.000N,00444.000E\n", "utf8.cup");
    ASSERT_TRUE(utf8.problems.empty());
    EXPECT_EQ(utf8.file.waypoints[0].name, "Mont\xC3\xA9limar");
}

TEST(CupFile, RefusesWhatCannotBeReadWithTheFileAndLine) {
    const std::string header = "name,code,country,lat,lon,elev,style,rwdir,rwlen,rwwidth,freq,desc\n";
    struct Case {
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {header + "A,,,4621.379X,01410.467E,0m,1\n", "bad.cup:2: latitude \"4621.379X\" is not DDMM.mmmN or DDMM.mmmS"},
        {header + "A,,,4621.379N,1410.467E,0m,1\n", "bad.cup:2: longitude \"1410.467E\" is not DDDMM.mmmE or DDDMM.mmmW"},
        {header + "A,,,9100.000N,01410.467E,0m,1\n", "bad.cup:2: latitude \"9100.000N\" is not DDMM.mmmN or DDMM.mmmS"},
        {header + "A,,,4660.000N,01410.467E,0m,1\n", "bad.cup:2: latitude \"4660.000N\" is not DDMM.mmmN or DDMM.mmmS"},
        {header + "A,,,4621.379N,01410.467E,504yd,1\n", "bad.cup:2: elevation \"504yd\" is no height (504.0m, 1654ft)"},
        {header + "\nA,,,4621.379N,01410.467E,0m,1,400\n",
         "bad.cup:3: runway direction \"400\" is no direction in degrees (0 to 360)"},
        {header + "A,,,4621.379N,01410.467E,0m,1,,1e3m\n", "bad.cup:2: runway length \"1e3m\" is no length (1130.0m, 0.5nm, 1ml)"},
        {header + "\"A,,,4621.379N,01410.467E,0m,1\n", "bad.cup:2: a quote is left open"},
        {header + "\"A\"x,,,4621.379N,01410.467E,0m,1\n", "bad.cup:2: text after a closing quote"},
        {header + ",,,4621.379N,01410.467E,0m,1\n", "bad.cup:2: a waypoint without a name"},
        {header + "A,,,4621.379N,01410.467E,0m,1\r\nA,,,4621.379N,01410.467E,0m,1\r\n",
         "bad.cup:3: the waypoint name \"A\" is used again (first at line 2)"},
        {"name,code,lat\nA,,4621.379N\n", "bad.cup:1: the header line has no \"lon\" column"},
        {"", "bad.cup: holds no waypoints (not even the header line)"},
    };
    for (const Case& c : cases) {
        CupReading reading = parse_cup(c.text, "bad.cup");
        ASSERT_FALSE(reading.problems.empty()) << c.message;
        EXPECT_EQ(message(reading.problems.front()), c.message);
    }
}

TEST(CupFile, LoadingRefusesAFileWithProblemsOrNoFile) {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "flightdata-cup-load";
    std::filesystem::create_directories(folder);
    std::filesystem::path good = folder / "good.cup", bad = folder / "bad.cup";
    std::ofstream(good, std::ios::binary) << SEEYOU_FILE;
    std::ofstream(bad, std::ios::binary) << "name,lat,lon\nA,4621.379N,01410.467E\nB,46xx,01410.467E\n,4621.379N,01410.467E\n";
    EXPECT_EQ(load_cup_file(good).waypoints.size(), 4U);
    try {
        load_cup_file(bad);
        ADD_FAILURE() << "a file with problems was taken";
    } catch (const FileError& error) {
        EXPECT_EQ(std::string(error.what()), bad.string() + ":3: latitude \"46xx\" is not DDMM.mmmN or DDMM.mmmS\n" +
                                                 bad.string() + ":4: a waypoint without a name");
    }
    for (const std::filesystem::path& missing : {folder / "missing.cup", folder}) {
        try {
            load_cup_file(missing);
            ADD_FAILURE() << missing << " was read";
        } catch (const FileError& error) {
            EXPECT_EQ(std::string(error.what()),
                      missing.string() + ": cannot be read (no such file, or not a file that can be opened)");
        }
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace flightdata
