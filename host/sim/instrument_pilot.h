// Flying by the flight computer: in cruise and on final glide the airspeed the PULL/PUSH
// command asks for, moved a step at a time as a pilot moves the stick, and the final glide
// started and left by the altitude difference readout. The rest of the flying (climbs,
// the choice of thermals, steering) stays the pilot's own.
#pragma once

#include <optional>

#include "computer_reading.h"

// Which pilot flies: the one who reckons from what it knows of the glider and the air,
// or the one who follows the flight computer's MacCready page whenever it shows.
enum class PilotKind { Reckoning, Instrument };

const char* pilot_kind_name(PilotKind kind);

// One bar of the speed command stands for 5 km/h between the speed to fly and the airspeed.
constexpr double KMH_PER_COMMAND_BAR = 5.0;
// The airspeed has reached the target when it is this close [km/h, indicated].
constexpr double SETTLED_WITHIN_KMH = 2.0;
// The pilot looks at the command again at most this often [s], and at the latest this
// long after a step the glider has not quite flown.
constexpr double COMMAND_LOOK_INTERVAL_S = 2.0;
constexpr double COMMAND_LONGEST_WAIT_S = 10.0;
// Height to spare the altitude difference must show before the glide home [m] (a pilot's
// reserve for the air on the way, on top of the goal height set on the computer), and
// the deficit at which the pilot gives the glide up to find lift again.
constexpr double INSTRUMENT_FINAL_GLIDE_MARGIN_M = 50.0;
constexpr double INSTRUMENT_GIVE_UP_FINAL_GLIDE_M = 100.0;
// How long after a climb the pilot waits before it believes the altitude difference [s]:
// the computer's averages still hold the lift until then.
constexpr double INSTRUMENT_SETTLE_AFTER_CLIMB_S = 20.0;

// Whether the reading is one the instrument pilot flies by: the MacCready page with its
// speed command showing.
bool reading_guides_speed(const ComputerReading& reading);

// Follows the speed command: once the glider has settled on the target (or the target has
// stood for a while), the next look moves the target by as many bars' worth as the command
// shows, until it shows the centre line alone.
class SpeedCommandFollower {
public:
    // The indicated airspeed to fly [km/h], kept from lowest to highest; starts from the
    // airspeed flown when it starts following or follows again after a pause.
    double target_kmh(int command_bars, double airspeed_kmh, double time_s, double lowest_kmh, double highest_kmh);
    // Stops following: the next target starts again from the airspeed flown then.
    void pause() { target_kmh_.reset(); }

private:
    std::optional<double> target_kmh_;
    double looked_at_s_ = -1e9;
};
