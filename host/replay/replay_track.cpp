// The usable fixes chosen and the curve through them.
#include "replay_track.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "frame/units.h"
#include "host/flightdata/igc/igc_date.h"

namespace {

// After this many fixes in a row dropped for jumps, the last kept one is taken to be the
// wrong one (a first fix far from the rest), and the path starts again from there.
constexpr int MOST_JUMPS_IN_A_ROW = 5;
// Chords shorter than this are a glider standing, whose bearing is the noise's.
constexpr double LEAST_CHORD_M = 5.0;

// The slope at each fix: the chord of its neighbours, one-sided at the ends.
std::vector<double> slopes(const std::vector<TrackFix>& fixes, double TrackFix::*value) {
    // Catmull-Rom slopes as central differences: for fixes at 0, 1 and 3 s with values 0, 10 and
    // 40, the middle slope is (40-0)/(3-0) = 13.3 and the first is (10-0)/1 = 10. The constructor
    // keeps only strictly rising times, so no denominator is zero; fewer than two fixes give
    // all-zero slopes.
    const size_t n = fixes.size();
    std::vector<double> slope(n, 0.0);
    if (n < 2) return slope;
    for (size_t i = 0; i < n; ++i) {
        const size_t before = i == 0 ? 0 : i - 1;
        const size_t after = i + 1 == n ? i : i + 1;
        slope[i] = (fixes[after].*value - fixes[before].*value) / (fixes[after].time_s - fixes[before].time_s);
    }
    return slope;
}

// The remainder by a day's seconds makes a time past midnight print as the next day's clock time.
std::string clock_of(int32_t utc_s) { return flightdata::igc_time_of_day_text(utc_s % SECONDS_PER_DAY); }

}  // namespace

ReplayTrack::ReplayTrack(const flightdata::IgcLog& log, std::vector<std::string>& warnings) {
    // The altitude is remembered before the validity test, so a valid fix without an altitude
    // takes the last altitude seen, even one from an invalid fix; before any altitude is seen, 0
    // is used.
    const bool on_gnss = log.pressure_altitude_missing;
    std::optional<double> last_altitude_m;
    int jumps_in_a_row = 0;
    for (size_t i = 0; i < log.fixes.size(); ++i) {
        const flightdata::IgcFix& fix = log.fixes[i];
        std::optional<double> altitude_m = on_gnss ? fix.gnss_altitude_m : std::optional<double>(fix.pressure_altitude_m);
        if (altitude_m) last_altitude_m = altitude_m;
        if (!fix.valid) continue;
        // The first valid fix becomes both the map's origin and time 0.
        if (fixes_.empty()) {
            map_ = flightdata::LocalMap(fix.position);
            start_utc_s_ = fix.utc_s;
        }
        const double time_s = double(fix.utc_s - start_utc_s_);
        // Compares against the last kept fix, so a repeated second keeps its first fix and a time
        // that runs backwards is dropped too; this also keeps the speed test below from dividing
        // by zero.
        if (!fixes_.empty() && time_s <= fixes_.back().time_s) continue;  // a repeated second
        const flightdata::MapPosition place = map_.map_position(fix.position);
        TrackFix kept{time_s, place.east_m, place.north_m, last_altitude_m.value_or(0.0), i};
        if (!fixes_.empty()) {
            const TrackFix& last = fixes_.back();
            const double distance_m = std::hypot(kept.east_m - last.east_m, kept.north_m - last.north_m);
            // A 5 km step in 4 s is 1250 m/s, far above REPLAY_JUMP_SPEED_MS, so that fix is left
            // out with a warning.
            if (distance_m / (time_s - last.time_s) > REPLAY_JUMP_SPEED_MS) {
                // Up to five jumps in a row are dropped. The sixth means the fixes keep agreeing
                // with each other and not with the last kept one, so the path is rebuilt from this
                // fix; the warnings already given stay.
                if (++jumps_in_a_row <= MOST_JUMPS_IN_A_ROW) {
                    char text[160];
                    std::snprintf(text, sizeof text, "the fix at %s jumps %.0f m in %.0f s from the one before: left out",
                                  clock_of(fix.utc_s).c_str(), distance_m, time_s - last.time_s);
                    warnings.emplace_back(text);
                    continue;
                }
                // The fix kept before the jumps was the odd one: the path goes on from here.
                warnings.emplace_back("the fixes before " + clock_of(fix.utc_s) +
                                      " lie apart from those after: the path starts again at " + clock_of(fix.utc_s));
                // Restarting drops every fix kept so far and re-bases the map and time 0 here, so
                // all kept fixes share one origin and one clock.
                fixes_.clear();
                map_ = flightdata::LocalMap(fix.position);
                start_utc_s_ = fix.utc_s;
                kept = TrackFix{0.0, 0.0, 0.0, kept.altitude_m, i};
            }
        }
        // A kept fix ends any run of jumps, so only consecutive dropped fixes count toward the
        // restart.
        jumps_in_a_row = 0;
        fixes_.push_back(kept);
    }
    // Slopes are worked out once, after the last fix is known, because each slope needs the fixes
    // on both sides.
    east_slope_ = slopes(fixes_, &TrackFix::east_m);
    north_slope_ = slopes(fixes_, &TrackFix::north_m);
    altitude_slope_ = slopes(fixes_, &TrackFix::altitude_m);
    turn_rate_deg_s_.assign(fixes_.size(), 0.0);
    // before and after are sliding indexes that only move forward, since times rise. before
    // advances to the latest fix at least REPLAY_TURN_CHORD_S ahead of i; after reaches the first
    // fix at least that far past i. With fixes a second apart, i = 5 gives before 3 and after 7,
    // but near the start the in-chord can be shorter.
    size_t before = 0, after = 0;
    for (size_t i = 0; i < fixes_.size(); ++i) {
        while (before + 1 < i && fixes_[i].time_s - fixes_[before + 1].time_s >= REPLAY_TURN_CHORD_S) ++before;
        after = std::max(after, i);
        while (after + 1 < fixes_.size() && fixes_[after].time_s - fixes_[i].time_s < REPLAY_TURN_CHORD_S) ++after;
        // The first and last fixes have no chord on one side and keep a rate of 0.
        if (before == i || after == i) continue;
        const GroundVector in{fixes_[i].east_m - fixes_[before].east_m, fixes_[i].north_m - fixes_[before].north_m};
        const GroundVector out{fixes_[after].east_m - fixes_[i].east_m, fixes_[after].north_m - fixes_[i].north_m};
        if (length(in) < LEAST_CHORD_M || length(out) < LEAST_CHORD_M) continue;  // standing still: no turn
        // The bearing change is taken into [-180, 180], so bearings of 350 then 10 give +20 rather
        // than -340. The chords' middles lie half the span apart, so 20 degrees over a 4 s span is
        // 10 degrees a second.
        const double turned = std::remainder(bearing_deg(out) - bearing_deg(in), 360.0);
        turn_rate_deg_s_[i] = turned / ((fixes_[after].time_s - fixes_[before].time_s) / 2.0);
    }
}

// Linear between the rates at the bracketing fixes: 10 and 20 at fraction 0.25 give 12.5. Fewer
// than two fixes have no rate, so 0 is returned.
double ReplayTrack::turn_rate_deg_s(double time_s) const {
    if (fixes_.size() < 2) return 0.0;
    const Bracket around = bracket(time_s);
    return turn_rate_deg_s_[around.before] +
           (turn_rate_deg_s_[around.after] - turn_rate_deg_s_[around.before]) * around.fraction;
}

// Needs at least two fixes, which every caller checks. The last segment is last-1 and also serves
// times at or past its end fix, since the step forward stops at last-1.
size_t ReplayTrack::segment(double time_s) const {
    // A frame asks a few seconds either side of its time, so the segment is mostly a few
    // steps from the last one found; a leap elsewhere is searched for.
    constexpr size_t NEAR_STEPS = 8;
    const size_t last = fixes_.size() - 1;
    cursor_ = std::min(cursor_, last - 1);
    for (size_t step = 0; step < NEAR_STEPS; ++step) {
        if (time_s < fixes_[cursor_].time_s) {
            if (cursor_ == 0) return cursor_;
            --cursor_;
        } else if (time_s >= fixes_[cursor_ + 1].time_s && cursor_ + 1 < last) {
            ++cursor_;
        } else {
            return cursor_;
        }
    }
    // The fallback is a binary search: for fixes at 0, 1, 2 and 3 s and a time of 2.5, upper_bound
    // finds index 3, so the segment is 2. The result is clamped to 0..last-1.
    const auto after = std::upper_bound(fixes_.begin(), fixes_.end(), time_s,
                                        [](double t, const TrackFix& fix) { return t < fix.time_s; });
    cursor_ = std::min(last - 1, size_t(std::max<std::ptrdiff_t>(0, (after - fixes_.begin()) - 1)));
    return cursor_;
}

namespace {

struct Hermite {
    double value = 0.0;
    double rate = 0.0;  // per second
};

// s runs 0 to 1 across the segment, so the slopes are scaled by its length h, and the rate is
// divided by h to give per-second units. At s = 0 this gives p0 and m0, and at s = 1 it gives p1
// and m1, so neighbouring segments meet without a corner.
Hermite hermite(double p0, double m0, double p1, double m1, double h, double s) {
    const double s2 = s * s, s3 = s2 * s;
    return {(2 * s3 - 3 * s2 + 1) * p0 + (s3 - 2 * s2 + s) * h * m0 + (-2 * s3 + 3 * s2) * p1 + (s3 - s2) * h * m1,
            ((6 * s2 - 6 * s) * p0 + (3 * s2 - 4 * s + 1) * h * m0 + (-6 * s2 + 6 * s) * p1 + (3 * s2 - 2 * s) * h * m1) / h};
}

}  // namespace

double ReplayTrack::altitude_at(double time_s) const {
    if (fixes_.empty()) return 0.0;
    if (fixes_.size() == 1 || time_s <= 0.0) return fixes_.front().altitude_m;
    if (time_s >= end_s()) return fixes_.back().altitude_m;
    const size_t i = segment(time_s);
    const TrackFix& a = fixes_[i];
    const TrackFix& b = fixes_[i + 1];
    const double h = b.time_s - a.time_s;
    return hermite(a.altitude_m, altitude_slope_[i], b.altitude_m, altitude_slope_[i + 1], h, (time_s - a.time_s) / h).value;
}

GroundVector ReplayTrack::place_at(double time_s) const {
    // There is no empty check: this is called only from at(), which returns earlier for an empty
    // track.
    if (fixes_.size() == 1 || time_s <= 0.0) return {fixes_.front().east_m, fixes_.front().north_m};
    if (time_s >= end_s()) return {fixes_.back().east_m, fixes_.back().north_m};
    const size_t i = segment(time_s);
    const TrackFix& a = fixes_[i];
    const TrackFix& b = fixes_[i + 1];
    const double h = b.time_s - a.time_s;
    const double s = (time_s - a.time_s) / h;
    return {hermite(a.east_m, east_slope_[i], b.east_m, east_slope_[i + 1], h, s).value,
            hermite(a.north_m, north_slope_[i], b.north_m, north_slope_[i + 1], h, s).value};
}

TrackPoint ReplayTrack::at(double time_s) const {
    TrackPoint point;
    if (fixes_.empty()) return point;
    // The window is clipped to the track. At 1.0 s it runs from 0 to 3.5 and divides by 3.5 s;
    // well past the end it is empty, so the vertical speed stays 0.
    const double from_s = std::max(0.0, time_s - REPLAY_VARIO_HALF_WINDOW_S);
    const double to_s = std::min(end_s(), time_s + REPLAY_VARIO_HALF_WINDOW_S);
    if (to_s > from_s) point.vertical_speed_ms = (altitude_at(to_s) - altitude_at(from_s)) / (to_s - from_s);
    // At or beyond the ends the place and altitude are held at the end fix and the ground velocity
    // stays zero.
    if (fixes_.size() == 1 || time_s <= 0.0 || time_s >= end_s()) {
        const TrackFix& end = time_s <= 0.0 ? fixes_.front() : fixes_.back();
        point.position_m = {end.east_m, end.north_m};
        point.altitude_m = end.altitude_m;
        return point;
    }
    const size_t i = segment(time_s);
    const TrackFix& a = fixes_[i];
    const TrackFix& b = fixes_[i + 1];
    const double h = b.time_s - a.time_s;
    const double s = (time_s - a.time_s) / h;
    const Hermite east = hermite(a.east_m, east_slope_[i], b.east_m, east_slope_[i + 1], h, s);
    const Hermite north = hermite(a.north_m, north_slope_[i], b.north_m, north_slope_[i + 1], h, s);
    point.position_m = {east.value, north.value};
    point.ground_velocity_ms = {east.rate, north.rate};
    // Near the ends the ±1 s window is clipped. The span drops under a second only on a track
    // shorter than a second, and then the curve's own rate is kept.
    const double before_s = std::max(0.0, time_s - REPLAY_VELOCITY_HALF_WINDOW_S);
    const double after_s = std::min(end_s(), time_s + REPLAY_VELOCITY_HALF_WINDOW_S);
    if (after_s - before_s >= REPLAY_VELOCITY_HALF_WINDOW_S) {
        const GroundVector from = place_at(before_s), to = place_at(after_s);
        point.ground_velocity_ms = (to - from) * (1.0 / (after_s - before_s));
        // In a turn the chord is shorter than the arc flown: x / sin x longer, x half the turn over it.
        const double half_turn_rad =
            std::min(1.0, std::abs(radians_from_degrees(turn_rate_deg_s(time_s)) * (after_s - before_s) / 2.0));
        if (half_turn_rad > 1e-6) point.ground_velocity_ms = point.ground_velocity_ms * (half_turn_rad / std::sin(half_turn_rad));
    }
    point.altitude_m = hermite(a.altitude_m, altitude_slope_[i], b.altitude_m, altitude_slope_[i + 1], h, s).value;
    return point;
}

// Starts from the segment holding from_s (clamped to 0) and stops after the first gap reaching
// to_s, so gaps straddling the window count too. For fixes at 0, 1, 5 and 6 s and a window of [2,
// 3], the result is 4.
double ReplayTrack::longest_gap_s(double from_s, double to_s) const {
    if (fixes_.size() < 2) return 0.0;
    double longest = 0.0;
    for (size_t i = segment(std::max(0.0, from_s)); i + 1 < fixes_.size(); ++i) {
        longest = std::max(longest, fixes_[i + 1].time_s - fixes_[i].time_s);
        if (fixes_[i + 1].time_s >= to_s) break;
    }
    return longest;
}

// An empty track gives the default bracket, and each end gives the same fix twice with fraction 0.
// For fixes at 10 and 14 s, a time of 11 gives 0.25.
ReplayTrack::Bracket ReplayTrack::bracket(double time_s) const {
    if (fixes_.empty()) return {};
    if (fixes_.size() == 1 || time_s <= 0.0) return {0, 0, 0.0};
    if (time_s >= end_s()) return {fixes_.size() - 1, fixes_.size() - 1, 0.0};
    const size_t i = segment(time_s);
    return {i, i + 1, (time_s - fixes_[i].time_s) / (fixes_[i + 1].time_s - fixes_[i].time_s)};
}
