// A thermal by the climb a glider gets in it: the climb and top of each strength and
// mixing height (printed: scenarios/README.md's table is this one), the thermal found
// for a climb and top giving them back, and climbs no thermal gives refused.
#include <gtest/gtest.h>

#include <cstdio>

#include "host/sim/thermal_climb.h"

namespace {

TEST(ThermalClimb, TheTableOfClimbsAndTopsGoesBackToItsThermals) {
    const double strengths_ms[] = {2.0, 3.0, 4.0, 5.0, 6.0};
    const double mixing_heights_m[] = {1000.0, 1500.0, 2000.0, 2500.0, 3000.0};
    std::printf("| w* \\ zi |");
    for (const double zi : mixing_heights_m) std::printf(" %.0f m |", zi);
    std::printf("\n|---|");
    for (size_t i = 0; i < std::size(mixing_heights_m); ++i) std::printf("---|");
    std::printf("\n");
    for (const double w : strengths_ms) {
        std::printf("| %.1f m/s |", w);
        double last_top_m = 0.0, last_climb_ms = -100.0;
        for (const double zi : mixing_heights_m) {
            const ThermalClimb climb = thermal_climb(w, zi);
            if (climb.top_m > 0.0) std::printf(" %.1f m/s to %.0f m |", climb.best_climb_ms, climb.top_m);
            else std::printf(" %.1f m/s, none |", climb.best_climb_ms);
            // Deeper layers give wider thermals: more climb and a higher top (none at all
            // while the thermal is narrower than the circle).
            EXPECT_GT(climb.best_climb_ms, last_climb_ms) << w << " m/s, " << zi << " m";
            if (climb.best_climb_ms > 0.0) EXPECT_GT(climb.top_m, last_top_m) << w << " m/s, " << zi << " m";
            else EXPECT_EQ(climb.top_m, 0.0);
            last_top_m = climb.top_m, last_climb_ms = climb.best_climb_ms;
            EXPECT_LT(climb.top_m, zi);
            if (climb.best_climb_ms < 0.3) continue;  // too weak to be asked for by its climb
            const std::optional<Thermal> found = thermal_for_climb({1000.0, 2000.0}, climb.best_climb_ms, climb.top_m);
            ASSERT_TRUE(found.has_value()) << w << " m/s, " << zi << " m";
            EXPECT_NEAR(found->convective_velocity_ms, w, 0.05 * w) << zi << " m";
            EXPECT_NEAR(found->mixing_height_m, zi, 0.03 * zi) << w << " m/s";
            EXPECT_EQ(found->centre_m.east, 1000.0);
            const ThermalClimb again = thermal_climb(found->convective_velocity_ms, found->mixing_height_m);
            EXPECT_NEAR(again.best_climb_ms, climb.best_climb_ms, 0.02);
            EXPECT_NEAR(again.top_m, climb.top_m, 0.01 * zi);
        }
        std::printf("\n");
    }
}

TEST(ThermalClimb, RefusesClimbsNoThermalGives) {
    const struct {
        double climb_ms, top_m;
        bool given;
    } cases[] = {
        {2.0, 2000.0, true}, {0.5, 1400.0, true}, {3.0, 2400.0, true},
        {0.5, 600.0, false},  // so low a top comes only from thermals narrower than the circle
        {9.0, 300.0, false},  // a strong climb from a shallow thermal
        {0.0, 1500.0, false}, {-1.0, 1500.0, false}, {2.0, 0.0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(thermal_for_climb({}, c.climb_ms, c.top_m).has_value(), c.given) << c.climb_ms << " m/s to " << c.top_m << " m";
}

}  // namespace
