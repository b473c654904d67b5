// A real flight (a two-seater in New Zealand, logged by a glide computer, past midnight
// UTC): read whole, its header, task and fixes as the file holds them, and found in brief.
#include <gtest/gtest.h>

#include "host/flightdata/igc/igc_brief.h"
#include "host/flightdata/igc/igc_reader.h"
#include "host/flightdata/igc/igc_summary.h"

using namespace flightdata;

TEST(IgcRealLog, ReadWholeWithItsHeaderTaskAndFixes) {
    const IgcReading reading = read_igc_file(IGC_REAL_LOG);
    ASSERT_TRUE(reading.usable()) << message(reading.errors.front());
    EXPECT_TRUE(reading.warnings.empty()) << reading.warnings.front().text;
    const IgcLog& log = reading.log;
    EXPECT_EQ(log.header.manufacturer, "XCS");
    EXPECT_EQ(log.header.serial, "AAA");
    EXPECT_EQ(log.header.date, (UtcDate{2016, 11, 8}));
    EXPECT_EQ(log.header.pilot, "ARNE MARTIN GUETTLER");
    EXPECT_EQ(log.header.glider_type, "DUO DISCUS");
    EXPECT_EQ(log.header.datum, "WGS-1984");
    EXPECT_EQ(log.fix_extensions, (std::vector<IgcExtension>{{"FXA", 36, 38}, {"SIU", 39, 40}}));

    ASSERT_TRUE(log.task);
    EXPECT_FALSE(log.task->takeoff);
    EXPECT_EQ(log.task->start.name, "L235-MT COOK");
    ASSERT_EQ(log.task->turnpoints.size(), 2u);
    EXPECT_EQ(log.task->turnpoints[0].name, "L530 ROXBURGH");
    EXPECT_EQ(log.task->finish.name, "001-OMARAMA");
    EXPECT_FALSE(log.task->landing);

    ASSERT_EQ(log.fixes.size(), 6752u);
    const IgcFix& first = log.fixes.front();
    EXPECT_EQ(first.utc_s, 22 * 3600 + 43 * 60 + 17);
    EXPECT_NEAR(first.position.latitude_deg, -(44.0 + 29.252 / 60.0), 1e-12);
    EXPECT_NEAR(first.position.longitude_deg, 169.0 + 59.323 / 60.0, 1e-12);
    EXPECT_EQ(first.pressure_altitude_m, 468.0);
    EXPECT_EQ(first.gnss_altitude_m, 423.0);
    EXPECT_EQ(first.readings.fix_accuracy_m, 0.0);
    EXPECT_GT(log.fixes.back().utc_s, 86400) << "the flight goes on past midnight UTC";
    EXPECT_FALSE(log.pressure_altitude_missing);
}

TEST(IgcRealLog, InBriefTakeoffLandingAndSpacing) {
    const IgcReading reading = read_igc_file(IGC_REAL_LOG);
    ASSERT_TRUE(reading.usable());
    const IgcSummary summary = summarize_igc(reading.log);
    EXPECT_EQ(summary.fixes, 6752u);
    EXPECT_EQ(summary.fixes_with_place, 6752u);
    ASSERT_GE(summary.spacings.size(), 2u);
    EXPECT_EQ(summary.spacings[0].interval_s, 5);  // the most common step; then 1 s
    EXPECT_EQ(summary.spacings[0].count, 3669u);
    EXPECT_EQ(summary.spacings[1].interval_s, 1);
    EXPECT_EQ(summary.spacings[1].count, 3019u);
    ASSERT_TRUE(summary.takeoff_fix && summary.landing_fix);
    const IgcFix& takeoff = reading.log.fixes[*summary.takeoff_fix];
    const IgcFix& landing = reading.log.fixes[*summary.landing_fix];
    EXPECT_LT(takeoff.utc_s, landing.utc_s);
    // On the ground at Omarama before and after: within 2 km of the first fix.
    for (const IgcFix* fix : {&takeoff, &landing}) {
        EXPECT_NEAR(fix->position.latitude_deg, reading.log.fixes.front().position.latitude_deg, 0.02);
        EXPECT_NEAR(fix->position.longitude_deg, reading.log.fixes.front().position.longitude_deg, 0.03);
    }
    EXPECT_GT(landing.utc_s - takeoff.utc_s, 4 * 3600) << "a cross-country flight of several hours";
}

TEST(IgcRealLog, BriefSaysWhoFlewWhatWhenAndTheTask) {
    const IgcReading reading = read_igc_file(IGC_REAL_LOG);
    ASSERT_TRUE(reading.usable());
    const std::string brief = igc_brief_text(reading.log);
    for (const char* part : {"an IGC log of 2016-11-08 (UTC), flight 1 of the day\n",
                             "  pilot       ARNE MARTIN GUETTLER\n", "  glider      DUO DISCUS, DUO\n",
                             "  recorder    XCS AAA: XCSOAR,XCSOAR Android 6.8.6 Jul 22 2016\n",
                             "  fixes       6752 from 22:43:17 to 04:43:01 (+1 d) UTC (5 h 59 min)\n",
                             "5 s apart 3669 times, 1 s apart 3019 times",
                             "    start      L235-MT COOK, 43.76667°S 170.12833°E\n", "    takeoff    (not given)\n",
                             "  extensions  FXA (bytes 36-38) fix accuracy, m\n", "SIU (bytes 39-40) not read\n"})
        EXPECT_NE(brief.find(part), std::string::npos) << part << "\nin\n" << brief;
}
