// The pilot flying the glider through still air and thermals.
#include <gtest/gtest.h>

#include <cmath>

#include "host/sim/instrument_pilot.h"
#include "host/sim/pilot.h"

namespace {

struct Flight {
    AirMass air;
    GliderPolar polar;
    GliderState glider;
    Pilot pilot;
    double time_s = 0;

    // Flies until the pilot enters a phase or the time runs out; true when it entered.
    bool fly_until(PilotPhase phase, double seconds) {
        const double dt = 1.0 / 18;
        for (double end = time_s + seconds; time_s < end && !glider.on_ground; time_s += dt) {
            const GliderControls controls = pilot.decide(glider, air, polar, time_s, dt);
            if (pilot.phase() == phase) return true;
            step_glider(glider, controls, air, polar, time_s, dt);
        }
        return false;
    }
};

TEST(Pilot, FinalGlideArrivesWithTheHeightItComputed) {
    struct Case {
        double distance_km, wind_kmh, maccready;
    } cases[] = {{10, 0, 0}, {20, 20, 1.5}, {15, -15, 2.0}};
    for (const auto& c : cases) {
        Flight f;
        f.air.ground_elevation_m = 300;
        f.air.wind = {0, c.wind_kmh};  // from the north: against a goal to the north
        f.pilot.task = {{0, c.distance_km * 1000}, 300, 150};
        f.pilot.maccready_ms = c.maccready;
        // A little higher than needed, already at the speed to fly: the glide starts at once.
        f.glider.altitude_m = 3000;
        f.glider.altitude_m = *required_altitude_m(f.glider, f.pilot.task, f.air, f.polar, c.maccready) + 100;
        f.glider.true_airspeed_ms =
            speed_to_fly_kmh(f.polar, c.maccready, 0) / 3.6 / std::sqrt(f.air.density_kg_m3(f.glider.altitude_m) / 1.225);
        ASSERT_TRUE(f.fly_until(PilotPhase::FinalGlide, 2)) << c.distance_km << " km";
        const double start_m = f.glider.altitude_m;
        const double spare_m = start_m - *required_altitude_m(f.glider, f.pilot.task, f.air, f.polar, c.maccready);
        ASSERT_TRUE(f.fly_until(PilotPhase::Arrived, 3600)) << c.distance_km << " km";
        const double loss_m = start_m - f.glider.altitude_m;
        EXPECT_NEAR(f.glider.altitude_m - (300 + 150), spare_m, 0.1 * loss_m)
            << c.distance_km << " km, wind " << c.wind_kmh << ", MacCready " << c.maccready;
    }
}

TEST(Pilot, NoHeightReachesAGoalAgainstAWindStrongerThanTheGlider) {
    Flight f;
    f.air.wind = {0, 200};  // from the north, against a goal to the north
    f.pilot.task = {{0, 10000}, 0, 100};
    f.glider.altitude_m = 3000;
    EXPECT_FALSE(required_altitude_m(f.glider, f.pilot.task, f.air, f.polar, 1.0).has_value());
    f.pilot.task.goal_m = f.glider.position_m;  // over the goal: its arrival height will do
    EXPECT_EQ(required_altitude_m(f.glider, f.pilot.task, f.air, f.polar, 1.0), 100.0);
}

// The map's reach and the pilot's glide home are one sum: a goal placed at the reach in
// any direction needs exactly the height the glider has; against the wind it reaches
// less than with it, and nothing below the arrival height or into a wind it cannot beat.
TEST(Pilot, FinalGlideReachIsWhereTheGoalNeedsTheHeightTheGliderHas) {
    Flight f;
    f.air.wind = {0, 20};  // from the north
    f.glider.position_m = {1000, -2000};
    f.glider.altitude_m = 1200;
    const double arrival_m = 300 + 150;
    const std::vector<double> reach = final_glide_reach_m(f.glider, f.air, f.polar, 1.5, arrival_m, 8);
    ASSERT_EQ(reach.size(), 8u);
    for (size_t i = 0; i < reach.size(); ++i) {
        f.pilot.task = {f.glider.position_m + unit_toward(45.0 * double(i)) * reach[i], 300, 150};
        EXPECT_NEAR(*required_altitude_m(f.glider, f.pilot.task, f.air, f.polar, 1.5), f.glider.altitude_m, 1e-6) << i;
    }
    EXPECT_LT(reach[0], reach[2]);  // into the wind, across it
    EXPECT_LT(reach[2], reach[4]);  // across it, with it
    for (double low_m : {arrival_m, arrival_m - 100}) {
        f.glider.altitude_m = low_m;
        for (double r : final_glide_reach_m(f.glider, f.air, f.polar, 1.5, arrival_m, 8)) EXPECT_EQ(r, 0.0);
    }
    f.glider.altitude_m = 1200;
    f.air.wind = {0, 200};
    EXPECT_EQ(final_glide_reach_m(f.glider, f.air, f.polar, 1.5, arrival_m, 8)[0], 0.0);
}

TEST(Pilot, CruisesAtTheSpeedToFlyForItsSetting) {
    for (double maccready : {0.0, 2.0}) {
        Flight f;
        f.pilot.task = {{0, 200000}, 0, 100};  // far out of reach: no final glide
        f.pilot.maccready_ms = maccready;
        f.glider.altitude_m = 1500;
        f.fly_until(PilotPhase::Climb, 30);
        EXPECT_EQ(f.pilot.phase(), PilotPhase::Cruise);
        EXPECT_NEAR(indicated_airspeed_kmh(f.glider, f.air), speed_to_fly_kmh(f.polar, maccready, 0), 0.5) << maccready;
        EXPECT_NEAR(f.glider.heading_deg, 0, 1.0);
    }
}

TEST(Pilot, ClimbsInAThermalStrongerThanItsSettingAndLeavesWhereItWeakens) {
    Flight f;
    f.air.thermals.push_back({{30, 2000}, 5.5, 2200});
    f.pilot.task = {{0, 100000}, 0, 100};
    f.pilot.maccready_ms = 1.0;
    f.glider.altitude_m = 800;
    f.glider.true_airspeed_ms = 35;
    ASSERT_TRUE(f.fly_until(PilotPhase::Climb, 120));
    const double entry_m = f.glider.altitude_m, entry_s = f.time_s;
    ASSERT_TRUE(f.fly_until(PilotPhase::Cruise, 3600));
    const double climb_ms = (f.glider.altitude_m - entry_m) / (f.time_s - entry_s);
    // The climb lies between the thermal's mean updraft and its peak, less the circling sink.
    const ThermalSection mid = thermal_section(f.air.thermals[0], (entry_m + f.glider.altitude_m) / 2);
    EXPECT_GT(climb_ms, 1.0);
    EXPECT_LT(climb_ms, mid.peak_updraft_ms);
    // It leaves where the thermal weakens with height below its setting, inside the convective layer.
    EXPECT_GT(f.glider.altitude_m, entry_m + 300);
    EXPECT_LT(f.glider.altitude_m, 2200);
    EXPECT_LT(thermal_section(f.air.thermals[0], f.glider.altitude_m).mean_updraft_ms,
              thermal_section(f.air.thermals[0], entry_m).mean_updraft_ms);
}

TEST(Pilot, LeavesAClimbBelowTheCloudBase) {
    Flight f;
    f.air.thermals.push_back({{30, 2000}, 4.5, 5000});  // still strong far above the clouds
    f.air.cloud_base_m = 1500;
    f.pilot.task = {{0, 100000}, 0, 100};
    f.pilot.maccready_ms = 1.0;
    f.glider.altitude_m = 800;
    f.glider.true_airspeed_ms = 35;
    ASSERT_TRUE(f.fly_until(PilotPhase::Climb, 120));
    ASSERT_TRUE(f.fly_until(PilotPhase::Cruise, 3600));
    EXPECT_NEAR(f.glider.altitude_m, 1400, 5);
    // Lift met again under the cloud base is not taken.
    EXPECT_FALSE(f.fly_until(PilotPhase::Climb, 120));
}

TEST(ClimbDifference, AddsTheHeightGainedToTheDifferenceShownBeforeTheLift) {
    ClimbDifference difference;
    EXPECT_EQ(difference.now_m(1500), std::nullopt);  // nothing seen yet
    // Straight flight, a reading a second; the lift's first metres reach the computer's
    // averages in the last seconds before the climb, and are not believed.
    for (int s = 0; s <= 40; ++s) difference.note(s, s < 30 ? -150.0 : 400.0, 1200.0 - 2.0 * s);
    difference.start_climb(40);
    // Kept: the reading of second 25, 15 s before the climb, at 1150 m of energy height.
    EXPECT_DOUBLE_EQ(*difference.now_m(1150), -150);
    EXPECT_DOUBLE_EQ(*difference.now_m(1400), 100);
    // A climb soon after the last, with no reading old enough: none.
    difference.note(100, 50, 1600);
    difference.start_climb(105);
    EXPECT_EQ(difference.now_m(1700), std::nullopt);
}

TEST(Pilot, GoesOutOfItsWayForAThermalItSeesAhead) {
    struct Case {
        double east_m, north_m;
        bool taken;
    } cases[] = {{800, 3000, true}, {-1200, 4000, true}, {2500, 3000, false}, {0, -1500, false}};
    for (const auto& c : cases) {
        Flight f;
        f.air.thermals.push_back({{c.east_m, c.north_m}, 5.5, 2200});
        f.pilot.task = {{0, 100000}, 0, 100};
        f.pilot.maccready_ms = 1.0;
        f.glider.altitude_m = 900;
        EXPECT_EQ(f.fly_until(PilotPhase::Climb, 240), c.taken) << c.east_m << ", " << c.north_m;
    }
}

TEST(Pilot, WeakLiftIsNotWorthCircling) {
    Flight f;
    f.air.thermals.push_back({{0, 1500}, 1.5, 2200});  // a climb well under 1 m/s
    f.pilot.task = {{0, 100000}, 0, 100};
    f.pilot.maccready_ms = 1.0;
    f.glider.altitude_m = 500;
    EXPECT_FALSE(f.fly_until(PilotPhase::Climb, 120));
}

TEST(MacCreadyHand, LowersTheSettingLowDownAndPutsItBack) {
    const struct {
        double chosen_ms, share, wanted_ms;
    } settings[] = {{2.0, 0.9, 2.0}, {2.0, 1.0 / 3.0, 2.0}, {2.0, 0.25, 1.5}, {2.0, 1.0 / 6.0, 1.0},
                    {2.0, 0.0, 0.0},  {2.0, -0.2, 0.0},     {1.5, 0.1, 0.4}};
    for (const auto& c : settings)
        EXPECT_NEAR(maccready_for_height_ms(c.chosen_ms, c.share), c.wanted_ms, 1e-9) << c.chosen_ms << " at " << c.share;

    // The computer as the hand's presses move it, one press each 0.1 s of looking.
    MacCreadyHand hand;
    ComputerReading reading;
    reading.on = reading.maccready_page = true;
    reading.maccready_ms = 2.0;
    double time_s = 0.0;
    const auto look = [&](double share, int looks) {
        int presses = 0;
        for (int i = 0; i < looks; ++i, time_s += 0.1)
            if (const std::optional<int> press = hand.press(reading, share, time_s)) {
                reading.maccready_ms = *reading.maccready_ms + *press * MACCREADY_STEP_MS, ++presses;
            }
        return presses;
    };
    EXPECT_EQ(look(0.5, 20), 0);  // high: the setting is the pilot's own
    reading.maccready_ms = 2.5;   // a person's clicks above the lowest third are taken
    EXPECT_EQ(look(0.5, 5), 0);
    EXPECT_EQ(hand.chosen_ms(), 2.5);
    EXPECT_EQ(look(0.1, 100), 18);  // down to 0.7, a press each 0.3 s
    EXPECT_NEAR(*reading.maccready_ms, 0.7, 1e-9);
    EXPECT_EQ(look(0.6, 100), 18);  // above the lowest third: back to the pilot's 2.5
    EXPECT_NEAR(*reading.maccready_ms, 2.5, 1e-9);
    reading.maccready_page = false;  // another page: no press
    EXPECT_EQ(look(0.0, 20), 0);
}

}  // namespace
