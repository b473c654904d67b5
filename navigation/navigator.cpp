// Taking fixes: the jump check, the task moved on, the figures for the file.
#include "navigation/navigator.h"

#include <algorithm>

#include "frame/units.h"
#include "host/flightdata/geodesic.h"

int64_t Navigator::fix_interval_ms(int64_t from_ms, int64_t to_ms) {
    const int64_t day_ms = int64_t{SECONDS_PER_DAY} * MS_PER_SECOND;
    int64_t interval = to_ms - from_ms;
    if (interval < 0 && from_ms < day_ms) interval += day_ms;  // a time of day past midnight
    return interval;
}

bool Navigator::reachable(const GroundFix& from, const GroundFix& to) const {
    // A second at least: two sentences of one time may differ by their rounding.
    const double seconds = double(std::max<int64_t>(fix_interval_ms(from.time_ms, to.time_ms), MS_PER_SECOND)) / MS_PER_SECOND;
    return flightdata::geodesic_inverse(from.position, to.position).distance_m <= FASTEST_GROUND_SPEED_MS * seconds;
}

FixVerdict Navigator::take(const GroundFix& fix, int64_t now_ms) {
    if (!last_ || reachable(*last_, fix)) {
        refused_.reset();
        accept(fix, now_ms);
        return FixVerdict::Taken;
    }
    ++jumps_refused_;
    if (!refused_ || !reachable(*refused_last_, fix)) refused_ = fix;
    refused_last_ = fix;
    if (fix_interval_ms(refused_->time_ms, fix.time_ms) < MOVE_SETTLES_MS) return FixVerdict::Jump;
    // The refused fixes have agreed long enough: the aircraft was put here.
    last_.reset();
    refused_.reset();
    accept(fix, now_ms);
    return FixVerdict::Moved;
}

void Navigator::accept(const GroundFix& fix, int64_t now_ms) {
    std::optional<flightdata::GeodesicLine> moved;
    int64_t interval_ms = 0;
    if (last_) {
        moved = flightdata::geodesic_inverse(last_->position, fix.position);
        interval_ms = fix_interval_ms(last_->time_ms, fix.time_ms);
    }
    progress_.pass(fix.position);
    const TaskPoint& next = progress_.next_point();
    fix_.goal_elevation_m = progress_.task().finish().elevation_m;
    fix_.goal_distance_km = progress_.distance_to_fly_m(fix.position) / METRES_PER_KM;
    fix_.goal_bearing_deg = flightdata::geodesic_inverse(fix.position, next.position).initial_bearing_deg;
    if (fix.ground_speed_kmh)
        fix_.ground_speed_kmh = *fix.ground_speed_kmh;
    else if (moved && interval_ms > 0)
        fix_.ground_speed_kmh = moved->distance_m / (double(interval_ms) / MS_PER_SECOND) * KMH_PER_MS;
    if (fix.track_deg)
        fix_.track_deg = *fix.track_deg;
    else if (moved && moved->distance_m > 0.0)
        fix_.track_deg = moved->final_bearing_deg;
    last_ = fix;
    taken_at_ms_ = now_ms;
}
