// The flight's settings, each applied to its part of the flight.
#include <gtest/gtest.h>

#include "host/sim/flight_setting.h"

namespace {

using namespace flight_setting;

TEST(FlightSetting, EachSetsItsPartOfTheFlight) {
    GliderFlight flight;
    const FlightSetting settings[] = {
        SeaLevelPressure{1020}, GroundElevation{150}, SetWind{{0, 15}}, AddThermal{{{0, 3000}, 4, 2000}},
        SetGoal{{0, 30000}, 150}, SafetyHeight{200}, PlaceGlider{{0, 0}, 1000, 0, 100}, MacCready{1.5},
        PilotSwitch{false}, Controls{120, 10}, Navigation{NavigationMode::Off}, EnvironmentSink{0.3},
        FlightSwitch{false}, ChoosePilot{PilotKind::Instrument}, CloudBase{1800},
        Origin{{.latitude_deg = -34.6, .longitude_deg = -58.95}}, StartDate{{2027, 1, 15}}, PilotName{"Anna de Vries"},
        GliderId{"PH-1234"},
    };
    for (const FlightSetting& setting : settings) apply_to_flight(setting, flight);
    EXPECT_EQ(flight.air.sea_level_pressure_hpa, 1020);
    EXPECT_EQ(flight.air.ground_elevation_m, 150);
    EXPECT_EQ(flight.air.wind.speed_kmh, 15);
    ASSERT_EQ(flight.air.thermals.size(), 1u);
    EXPECT_EQ(flight.pilot.task.goal_m.north, 30000);
    EXPECT_EQ(flight.pilot.task.goal_elevation_m, 150);
    EXPECT_EQ(flight.pilot.task.safety_height_m, 200);
    EXPECT_EQ(flight.glider.altitude_m, 1000);
    EXPECT_NEAR(indicated_airspeed_kmh(flight.glider, flight.air), 100, 1e-9);
    EXPECT_EQ(flight.pilot.maccready_ms, 1.5);
    EXPECT_FALSE(flight.pilot_on);
    EXPECT_EQ(flight.controls.airspeed_kmh, 120);
    EXPECT_EQ(flight.controls.bank_deg, 10);
    EXPECT_EQ(flight.navigation.mode, NavigationMode::Off);
    EXPECT_EQ(flight.air.environment_sink_ms, 0.3);
    EXPECT_FALSE(flight.moving);
    EXPECT_EQ(flight.pilot.kind, PilotKind::Instrument);
    EXPECT_EQ(flight.air.cloud_base_m, 1800);
    EXPECT_EQ(flight.earth.map.origin().longitude_deg, -58.95);
    EXPECT_EQ(flightdata::iso_date_text(flight.earth.start_date), "2027-01-15");
    EXPECT_EQ(flight.earth.pilot_name, "Anna de Vries");
    EXPECT_EQ(flight.earth.glider_id, "PH-1234");

    // Balanced sink: what carries the thermal's air down again over the area, at the glider's height.
    apply_to_flight(BalancedSink{100}, flight);
    EXPECT_NEAR(flight.air.environment_sink_ms, balancing_sink_ms(flight.air.thermals, 850, 100e6), 1e-12);
}

TEST(FlightEarth, TheSampleIsPlacedOnTheEarthAndTheClockIsUtc) {
    GliderFlight flight;
    apply_to_flight(SeaLevelPressure{1040}, flight);
    apply_to_flight(PlaceGlider{{3000, -4000}, 100, 0, 100}, flight);
    const FlightSample& sample = flight.step_to(0);
    // 5 km from the default origin, bearing atan2(3, -4), as the map lays it.
    const flightdata::GeoPosition place = flight.earth.map.geo_position({3000, -4000});
    EXPECT_EQ(sample.geo_position.latitude_deg, place.latitude_deg);
    EXPECT_LT(sample.geo_position.latitude_deg, DEFAULT_ORIGIN.latitude_deg);
    EXPECT_GT(sample.geo_position.longitude_deg, DEFAULT_ORIGIN.longitude_deg);
    // 1040 hPa at sea level: the standard atmosphere's pressure of about 220 m below it.
    EXPECT_NEAR(sample.pressure_altitude_m, 100 + standard_altitude_m(1040), 1e-9);
    EXPECT_LT(sample.pressure_altitude_m, -100);

    struct Case {
        flightdata::UtcDate start;
        int64_t start_s, now_ms;
        const char* utc;
        int days;
    } cases[] = {
        {{2026, 6, 21}, 12 * 3600, 0, "2026-06-21T12:00:00.000Z", 0},
        {{2026, 6, 21}, 12 * 3600, 5555, "2026-06-21T12:00:05.555Z", 0},
        {{2026, 12, 31}, 86390, 10000, "2027-01-01T00:00:00.000Z", 1},
        {{2028, 2, 28}, 86000, 87300000, "2028-03-01T00:08:20.000Z", 2},  // past a leap day
        {{800, 1, 2}, 59, 1, "0800-01-02T00:00:59.001Z", 0},                // a year of three digits
        {{12026, 6, 21}, 0, 0, "12026-06-21T00:00:00.000Z", 0},              // and of five, as printf widens it
    };
    for (const Case& c : cases) {
        const UtcTime utc = utc_time(c.start, c.start_s, c.now_ms);
        EXPECT_EQ(utc_text(utc), c.utc);
        EXPECT_EQ(utc.days_after_start, c.days) << c.utc;
    }
}

}  // namespace
