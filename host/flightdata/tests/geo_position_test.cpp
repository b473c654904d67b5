// Positions that are on the earth and those that are not.
#include "host/flightdata/geo_position.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace flightdata {
namespace {

TEST(GeoPosition, NamesWhatIsOffTheEarth) {
    struct Case {
        GeoPosition position;
        const char* problem;  // nullptr: a place on the earth
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {{91.0, 0.0}, "latitude 91 is not within -90..90"},
        {{-90.5, 10.0}, "latitude -90.5 is not within -90..90"},
        {{0.0, 180.25}, "longitude 180.25 is not within -180..180"},
        {{nan, 0.0}, "latitude nan is not within -90..90"},
        {{90.0, -180.0}, nullptr},
        {{-33.5, 151.2}, nullptr},
    };
    for (const Case& c : cases) {
        auto problem = geo_position_problem(c.position);
        if (c.problem)
            EXPECT_EQ(problem.value_or("(none)"), c.problem);
        else
            EXPECT_FALSE(problem) << *problem;
    }
}

TEST(GeoPosition, NormalFormsOfLongitudeAndBearing) {
    EXPECT_EQ(normalized_longitude_deg(180.0), -180.0);
    EXPECT_EQ(normalized_longitude_deg(190.0), -170.0);
    EXPECT_EQ(normalized_longitude_deg(-540.0), -180.0);
    EXPECT_EQ(normalized_bearing_deg(-90.0), 270.0);
    EXPECT_EQ(normalized_bearing_deg(720.0), 0.0);
    EXPECT_EQ(normalized_bearing_deg(-1e-20), 0.0);
}

}  // namespace
}  // namespace flightdata
