// Fixed notation against printf itself, over values that probe every way of rounding.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "host/run/fixed_decimal.h"

namespace {

std::string fixed(double value, int decimals) {
    char text[FIXED_DECIMAL_MAX_CHARS];
    return {text, write_fixed_decimal(text, value, decimals)};
}

std::string printed(double value, int decimals) {
    char text[400];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

TEST(FixedDecimal, WritesWhatPrintfWrites) {
    const double special[] = {0.0, -0.0, 0.5, 1.5, 2.5, -2.5, 0.125, 0.375, 1.0 / 3, -1e-300, 5e-324, -0.00005,
                              0.00005, 0.00015, 999.99995, 1e14 + 0.5, 1e15, -1e15, 1e300, 123456.789, 9.99995,
                              std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    for (double value : special)
        for (int decimals = 0; decimals <= 9; ++decimals)
            EXPECT_EQ(fixed(value, decimals), printed(value, decimals)) << value << " with " << decimals;

    // Ties, near-ties and everyday values, each at every precision the trace uses.
    std::mt19937_64 random(12);
    std::uniform_real_distribution<double> everyday(-5000.0, 5000.0);
    int mismatches = 0;
    for (int i = 0; i < 200000 && mismatches < 5; ++i) {
        double value = 0.0;
        switch (i % 4) {
            case 0: value = everyday(random); break;
            case 1: value = std::ldexp(double(int64_t(random() % 2000001) - 1000000), -int(random() % 16)); break;
            case 2: value = std::nextafter(double(int64_t(random() % 200000)) / 16.0, (i & 8) ? 1e9 : -1e9); break;
            default: {
                const uint64_t bits = random();
                std::memcpy(&value, &bits, sizeof value);
                if (!std::isfinite(value)) value = 1.0;
            }
        }
        for (int decimals : {0, 2, 3, 4}) {
            const std::string a = fixed(value, decimals), b = printed(value, decimals);
            if (a != b) ++mismatches;
            EXPECT_EQ(a, b) << "%.17g: " << printed(value, 17) << " with " << decimals;
        }
    }
}

}  // namespace
