// A log in brief: its fixes and how far apart they come, and its takeoff and landing
// found simply, as the first and last fix moving faster than a glider is pushed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "igc_log.h"

namespace flightdata {

// Faster than this between two fixes with a place, the glider is flying or rolling for it.
constexpr double IGC_MOVING_KMH = 30.0;

struct IgcFixSpacing {
    int32_t interval_s = 0;  // between a fix and the next
    std::size_t count = 0;
};

struct IgcSummary {
    std::size_t fixes = 0;
    std::size_t fixes_with_place = 0;  // marked A
    int32_t first_utc_s = 0;
    int32_t last_utc_s = 0;
    std::vector<IgcFixSpacing> spacings;  // most common first
    std::optional<std::size_t> takeoff_fix;  // the first fix from which the glider moves on faster than IGC_MOVING_KMH
    std::optional<std::size_t> landing_fix;  // the last fix it reaches faster than that
};

IgcSummary summarize_igc(const IgcLog& log);

}  // namespace flightdata
