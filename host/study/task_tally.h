// A task flown, tallied frame by frame from the flight's samples until the pilot
// arrives: how long it took, how far it went toward the goal, how much of it was spent
// climbing and what the climbs gave. Heights are energy heights (the altitude and the
// height the airspeed would give in a pull-up, v^2 / 2g), as a total-energy variometer
// reads them: the speed a glider carries into a thermal comes back as height when it
// slows to circle, and that is the glide's height, not the thermal's climb.
#pragma once

#include <optional>

#include "host/sim/flight_sample.h"

struct TaskTally {
    double start_s = 0.0;
    double start_distance_km = 0.0;
    double start_height_m = 0.0;     // energy height over the goal's elevation
    double task_s = 0.0;             // from the first sample to the arrival (or the last sample)
    double distance_km = 0.0;        // toward the goal in that time
    double climb_s = 0.0;            // in the climb phase, centring included
    double climb_gain_m = 0.0;       // energy height gained (or lost) meanwhile
    std::optional<double> arrival_height_m;  // over the goal's elevation, once arrived
    double arrival_energy_height_m = 0.0;    // the same with the airspeed's height

    // Counts one more sample; nothing after the arrival.
    void add(const FlightSample& sample);

    bool arrived() const { return arrival_height_m.has_value(); }
    // The average cross-country speed [km/h], the height the task ends with above or
    // below its start valued at the achieved climb: the time it took, or would take, to
    // climb it counts against the task (or for it), as when the task ends as high as it began.
    double speed_kmh() const;
    double average_climb_ms() const { return climb_s > 0.0 ? climb_gain_m / climb_s : 0.0; }
    double circling_share() const { return task_s > 0.0 ? climb_s / task_s : 0.0; }

private:
    std::optional<FlightSample> last_;
};
