// The simulated glider flight as one piece: the air, the glider, its pilot and the
// navigation program, stepped together; each step leaves one FlightSample, which the
// aircraft's tokens (the one place the gauges read from) and everything else read.
#pragma once

#include <cstdint>
#include <optional>

#include "air_mass.h"
#include "aircraft.h"
#include "flight_earth.h"
#include "flight_sample.h"
#include "glider_motion.h"
#include "glider_polar.h"
#include "navigation/navigation_program.h"
#include "navigation/navigator.h"
#include "pilot.h"

class GliderFlight {
public:
    AirMass air;
    GliderState glider;
    GliderPolar polar;
    Pilot pilot;
    bool moving = true;    // off: the glider stands where it is and writes no tokens
    bool pilot_on = true;
    GliderControls controls;  // what the glider flies when the pilot is off
    NavigationProgram navigation;
    FlightEarth earth;  // where on the earth the map lies, the date, who flies
    // Whether each sample works out the required altitude, which only the trace shows.
    bool sample_required_altitude = true;

    // Moves the flight on to simulated time now_ms (the first call only records the
    // time), takes its sample and writes the navigation file when it is due.
    const FlightSample& step_to(int64_t now_ms);
    // The task the scenario sets, flown in order: the navigation counts its points and
    // the pilot's goal is the next one. Without one the goal alone is the task.
    void fly_task(NavigationTask task);
    // A point more at the end of the scenario's task (the last is the finish).
    void add_turnpoint(TaskPoint point);
    // The scenario's task, or null.
    const NavigationTask* task() const { return task_ ? &*task_ : nullptr; }
    // How many of its points the navigation has counted.
    std::size_t task_points_reached() const { return task_ && navigator_ ? navigator_->progress().reached() : 0; }

    // The latest step's sample.
    const FlightSample& sample() const { return sample_; }
    // Airspeed, vertical speed, altitude, pitch and bank of the latest sample into the
    // aircraft's tokens; nothing while the flight stands still.
    void write_tokens(Aircraft& aircraft) const;

private:
    void take_sample(int64_t now_ms, std::optional<PilotPhase> entered);
    // The navigation program's figures for the latest sample, its task the pilot's goal
    // on the earth (the task begun anew when the goal or the map moves).
    NavigationFix navigation_fix(int64_t now_ms);
    // The pilot's goal: the task's next point.
    void steer_to_next_point();

    std::optional<int64_t> last_ms_;
    bool stood_on_tow_ = false;  // a step has passed with the flight off before its release
    FlightSample sample_;
    std::optional<Navigator> navigator_;
    std::optional<NavigationTask> task_;
    int64_t navigated_second_ = -1;
};
