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

    // Balanced sink: what carries the thermal's air down again over the area, at the glider's height.
    apply_to_flight(BalancedSink{100}, flight);
    EXPECT_NEAR(flight.air.environment_sink_ms, balancing_sink_ms(flight.air.thermals, 850, 100e6), 1e-12);
}

}  // namespace
