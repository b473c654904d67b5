// Counting a log's fixes and finding where it starts and stops moving.
#include "igc_summary.h"

#include <algorithm>
#include <map>

#include "host/flightdata/geodesic.h"

namespace flightdata {

namespace {

// The ground speed between two fixes, along the ellipsoid.
double speed_kmh(const IgcFix& from, const IgcFix& to) {
    const int32_t seconds = std::max<int32_t>(to.utc_s - from.utc_s, 1);
    return geodesic_inverse(from.position, to.position).distance_m / seconds * 3.6;
}

}  // namespace

IgcSummary summarize_igc(const IgcLog& log) {
    IgcSummary summary;
    const auto& fixes = log.fixes;
    summary.fixes = fixes.size();
    if (fixes.empty()) return summary;
    summary.first_utc_s = fixes.front().utc_s;
    summary.last_utc_s = fixes.back().utc_s;
    std::map<int32_t, std::size_t> intervals;
    for (std::size_t i = 1; i < fixes.size(); ++i) ++intervals[fixes[i].utc_s - fixes[i - 1].utc_s];
    for (const auto& [interval_s, count] : intervals) summary.spacings.push_back({interval_s, count});
    std::stable_sort(summary.spacings.begin(), summary.spacings.end(),
                     [](const IgcFixSpacing& a, const IgcFixSpacing& b) { return a.count > b.count; });
    std::optional<std::size_t> previous;
    for (std::size_t i = 0; i < fixes.size(); ++i) {
        if (!fixes[i].valid) continue;
        ++summary.fixes_with_place;
        if (previous && speed_kmh(fixes[*previous], fixes[i]) > IGC_MOVING_KMH) {
            if (!summary.takeoff_fix) summary.takeoff_fix = *previous;
            summary.landing_fix = i;
        }
        previous = i;
    }
    return summary;
}

}  // namespace flightdata
