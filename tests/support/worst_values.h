// The token values that break careless arithmetic, for the gauges' tables of worst
// cases: no number, the infinities, the largest doubles, a whole number past a double's
// exact range, the smallest steps from zero.
#pragma once

#include <limits>

struct WorstValue {
    const char* name;
    double value;
};

inline constexpr WorstValue WORST_VALUES[] = {
    {"not a number", std::numeric_limits<double>::quiet_NaN()},
    {"infinity", std::numeric_limits<double>::infinity()},
    {"minus infinity", -std::numeric_limits<double>::infinity()},
    {"the largest double", std::numeric_limits<double>::max()},
    {"minus the largest double", -std::numeric_limits<double>::max()},
    {"1e308", 1e308},
    {"-1e308", -1e308},
    {"2^53 + 1", 9007199254740993.0},
    {"the smallest subnormal", std::numeric_limits<double>::denorm_min()},
    {"minus zero", -0.0},
};
