// The moments' names above the flight chart: each inside its own band or left out, so
// that a long flight's many short climbs never write names over each other.
#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <vector>

#include "host/charts/moment_labels.h"

namespace {

// A name's width in pixels as the chart's 11-point font gives it, near enough.
constexpr double CRUISE_W = 30, CLIMB_W = 27, TOW_W = 20, FINAL_GLIDE_W = 52, ARRIVED_W = 38;

TEST(FlightChartMomentNames, ANameIsWrittenOnlyWhereItFitsInItsOwnBand) {
    struct Case {
        const char* what;
        std::vector<MomentBand> bands;
        std::vector<std::optional<double>> expected_xs;
        double names_end_x = 1370;  // the plot's right edge unless the case says
    };
    const Case cases[] = {
        {"the short default flight keeps every name, at its band's left edge",
         {{90, 160, TOW_W}, {160, 520, CRUISE_W}, {520, 830, CLIMB_W}, {830, 1250, FINAL_GLIDE_W}, {1250, 1370, ARRIVED_W}},
         {93.0, 163.0, 523.0, 833.0, 1253.0}},
        {"the default flight's tow, ten seconds, has no room for its name; the cruise after keeps its place",
         {{90, 101, TOW_W}, {101, 230, CRUISE_W}},
         {std::nullopt, 104.0}},
        {"a name exactly as wide as its band less the pad either side fits",
         {{100, 100 + CLIMB_W + 6, CLIMB_W}, {100 + CLIMB_W + 6, 1370, CRUISE_W}},
         {103.0, 100 + CLIMB_W + 9}},
        {"a pixel narrower and it is left out",
         {{100, 100 + CLIMB_W + 5, CLIMB_W}, {100 + CLIMB_W + 5, 1370, CRUISE_W}},
         {std::nullopt, 100 + CLIMB_W + 8}},
        {"a short climb between cruises loses its name, the cruises keep theirs",
         {{90, 300, CRUISE_W}, {300, 315, CLIMB_W}, {315, 600, CRUISE_W}},
         {93.0, std::nullopt, 318.0}},
        {"a moment of no width (two in the same second) has no name",
         {{400, 400, ARRIVED_W}, {400, 1370, CRUISE_W}},
         {std::nullopt, 403.0}},
        {"nor has the last, even with room in the margin",
         {{90, 1370, CRUISE_W}, {1370, 1370, ARRIVED_W}},
         {93.0, std::nullopt},
         1396},
        {"the last moment's few seconds at the right edge: no name past the plot",
         {{90, 1340, FINAL_GLIDE_W}, {1340, 1370, ARRIVED_W}},
         {93.0, std::nullopt}},
        {"...but into the margin right of it where there is one: the last band has no neighbour",
         {{90, 1340, FINAL_GLIDE_W}, {1340, 1370, ARRIVED_W}},
         {93.0, 1343.0},
         1396},
        {"a name that would pass the margin is left out all the same",
         {{90, 1360, FINAL_GLIDE_W}, {1360, 1370, ARRIVED_W}},
         {93.0, std::nullopt},
         1396},
        {"only the last band reaches into the margin",
         {{1300, 1320, ARRIVED_W}, {1320, 1370, CRUISE_W}},
         {std::nullopt, 1323.0},
         1396},
    };
    for (const Case& c : cases) {
        const std::vector<std::optional<double>> xs = moment_name_xs(c.bands, c.names_end_x);
        ASSERT_EQ(xs.size(), c.expected_xs.size()) << c.what;
        for (std::size_t i = 0; i < xs.size(); ++i)
            EXPECT_EQ(xs[i], c.expected_xs[i]) << c.what << ": band " << i;
    }
}

// Six hours over 1280 pixels, about 3.5 pixels a minute: climbs and cruises of one to
// twenty minutes, as a real cross-country flight flies them.
TEST(FlightChartMomentNames, ALongFlightOfManyShortMomentsWritesNoNameOverAnother) {
    const double px_per_min = 1280.0 / 360.0;
    const double minutes[] = {8, 2, 5, 1, 12, 3, 2, 0.5, 20, 6, 4, 1.5, 9, 2.5, 3, 1, 15, 7, 1, 2, 11, 4, 0.2, 6, 18, 5};
    std::vector<MomentBand> bands;
    double x = 90;
    for (std::size_t i = 0; i < std::size(minutes); ++i) {
        const double to = x + minutes[i] * px_per_min;
        bands.push_back({x, to, i % 2 == 0 ? CRUISE_W : CLIMB_W});
        x = to;
    }
    const std::vector<std::optional<double>> xs = moment_name_xs(bands, x);
    ASSERT_EQ(xs.size(), bands.size());
    double last_end = -1e9;
    std::size_t named = 0;
    for (std::size_t i = 0; i < bands.size(); ++i) {
        const MomentBand& band = bands[i];
        const bool room = band.to_x - band.from_x >= band.name_width + 2 * MOMENT_NAME_PAD;
        EXPECT_EQ(xs[i].has_value(), room) << "band " << i << " of " << band.to_x - band.from_x << " px";
        if (!xs[i]) continue;
        ++named;
        EXPECT_GE(*xs[i], band.from_x) << "band " << i;
        EXPECT_LE(*xs[i] + band.name_width, band.to_x) << "band " << i;
        EXPECT_GE(*xs[i] - last_end, 2 * MOMENT_NAME_PAD) << "band " << i << "'s name touches the one before";
        last_end = *xs[i] + band.name_width;
    }
    EXPECT_GT(named, 0u) << "the long moments keep their names";
    EXPECT_LT(named, bands.size()) << "the case has short moments to leave out";
}

}  // namespace
