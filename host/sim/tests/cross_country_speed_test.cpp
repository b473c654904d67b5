// MacCready's cross-country speed against the figures soaring theory gives for a 15 m
// glider of best glide about 1:44 and climbs of 2 m/s.
#include <gtest/gtest.h>

#include "host/sim/cross_country_speed.h"

namespace {

// The parabola through three points of a polar, as a GliderPolar whose wing loading
// makes its speed scale 1, so that its coefficients are the parabola's own.
GliderPolar through(double v1, double w1, double v2, double w2, double v3, double w3) {
    const double d12 = (w2 - w1) / (v2 - v1), d23 = (w3 - w2) / (v3 - v2);
    GliderPolar polar;
    polar.a = (d23 - d12) / (v3 - v1);
    polar.b = d12 - polar.a * (v1 + v2);
    polar.c = w1 - polar.a * v1 * v1 - polar.b * v1;
    polar.wing_area_m2 = 10.0;
    polar.mass_kg = polar.wing_area_m2 / GRAVITY_MS2;
    return polar;
}

TEST(CrossCountrySpeed, PeaksWhereTheSettingIsTheClimbAndIsFlatAroundIt) {
    const GliderPolar polar = through(80, -0.59, 115, -0.76, 173, -2.00);
    ASSERT_NEAR(polar_scale(polar, 1.0), 1.0, 1e-12);
    const struct {
        double maccready_ms, speed_kmh;
    } cases[] = {{1.0, 86.9}, {1.5, 88.7}, {2.0, 89.2}, {2.5, 88.8}, {3.0, 87.8}, {4.0, 84.8}};
    for (const auto& c : cases)
        EXPECT_NEAR(cross_country_speed_kmh(polar, c.maccready_ms, 2.0), c.speed_kmh, 0.05) << "MacCready " << c.maccready_ms;
    EXPECT_EQ(cross_country_speed_kmh(polar, 2.0, 0.0), 0.0);  // no climb, no cross-country
}

}  // namespace
