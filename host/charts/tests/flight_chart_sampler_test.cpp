// The chart's reading of the flight computer's Net readout: its LCD texts back into m/s.
#include <gtest/gtest.h>

#include <cmath>

#include "frame/units.h"
#include "host/charts/flight_chart_sampler.h"

namespace {

TEST(FlightChartSampler, TheNetReadoutIsReadInTheUnitsItsModeShows) {
    struct Case {
        const char* whole;
        const char* tenths;
        double units_mode;
        double expected_ms;  // NaN: no number shown
    };
    const double none = std::nan("");
    const Case cases[] = {
        {"2", "5", 2, 2.5},                    // metric
        {"-1", "3", 2, -1.3},
        {"-0", "4", 2, -0.4},                  // sinking less than 1 m/s keeps its sign
        {"3", "0", 0, 3.0 / KNOTS_PER_MS},     // modes 0 and 1 show knots
        {"3", "0", 1, 3.0 / KNOTS_PER_MS},
        {"", "", 2, none},                     // the page shows no Net readout
        {" ", " ", 2, none},
        {"--", "-", 2, none},                  // dashes
    };
    for (const Case& c : cases) {
        const double shown = net_readout_ms(c.whole, c.tenths, c.units_mode);
        if (std::isnan(c.expected_ms))
            EXPECT_TRUE(std::isnan(shown)) << '"' << c.whole << '.' << c.tenths << "\" gave " << shown;
        else
            EXPECT_DOUBLE_EQ(shown, c.expected_ms) << '"' << c.whole << '.' << c.tenths << '"';
    }
}

}  // namespace
