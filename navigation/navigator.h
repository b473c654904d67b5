// The navigation program's reckoning from the glider's fixes: each valid fix moves the
// task on and gives the goal's distance, elevation and bearing, the track and the ground
// speed for "GPSNAV.QVD". A fix that jumps farther than any aircraft flies is refused; a
// run of refused fixes that agree with one another for MOVE_SETTLES_MS is taken as the
// aircraft put somewhere else (a simulator can do that). The file is valid only while
// the latest fix taken is younger than FIX_TIMEOUT_MS on the program's own clock.
#pragma once

#include <cstdint>
#include <optional>

#include "host/flightdata/geo_position.h"
#include "navigation/navigation_program.h"
#include "navigation/task_progress.h"

constexpr int64_t FIX_TIMEOUT_MS = 5000;
constexpr double FASTEST_GROUND_SPEED_MS = 250.0;  // 900 km/h: no glider, tug or wind comes near
constexpr int64_t MOVE_SETTLES_MS = 5000;

// A valid fix as the navigation reads it. time_ms is the fix's own time (an NMEA fix's
// time of day: a later fix with a smaller time is taken as the next day's).
struct GroundFix {
    flightdata::GeoPosition position;
    int64_t time_ms = 0;
    std::optional<double> ground_speed_kmh;  // else worked out from the last fix
    std::optional<double> track_deg;
};

enum class FixVerdict { Taken, Jump, Moved };

class Navigator {
public:
    explicit Navigator(NavigationTask task) : progress_(std::move(task)) {}

    // A valid fix, come in at now_ms on the program's clock.
    FixVerdict take(const GroundFix& fix, int64_t now_ms);

    // Whether a fix younger than FIX_TIMEOUT_MS has been taken at now_ms.
    bool valid(int64_t now_ms) const { return last_ && now_ms - taken_at_ms_ < FIX_TIMEOUT_MS; }
    // The figures of the latest fix taken (zeros before the first).
    const NavigationFix& fix() const { return fix_; }
    // The navigation file's text at now_ms.
    std::string file_text(int64_t now_ms) const { return navigation_file_text(valid(now_ms), fix_); }

    const TaskProgress& progress() const { return progress_; }
    int64_t jumps_refused() const { return jumps_refused_; }

private:
    // The time from one fix to the next [ms], across midnight for a time of day.
    static int64_t fix_interval_ms(int64_t from_ms, int64_t to_ms);
    bool reachable(const GroundFix& from, const GroundFix& to) const;
    void accept(const GroundFix& fix, int64_t now_ms);

    TaskProgress progress_;
    std::optional<GroundFix> last_;     // the latest fix taken
    std::optional<GroundFix> refused_;  // a run of refused fixes that agree: where it started
    std::optional<GroundFix> refused_last_;
    int64_t taken_at_ms_ = 0;
    int64_t jumps_refused_ = 0;
    NavigationFix fix_;
};
