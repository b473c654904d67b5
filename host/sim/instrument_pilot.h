// Flying by the flight computer: in cruise and on final glide the airspeed the PULL/PUSH
// command asks for, moved a step at a time as a pilot moves the stick, the final glide
// started and left by the altitude difference readout, and the MacCready setting lowered
// with the computer's buttons as the glider gets low. The rest of the flying (climbs, the
// choice of thermals, steering) stays the pilot's own.
#pragma once

#include <deque>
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
// Height to spare the altitude difference must show before the glide home [m], and more
// for each kilometre to go [m/km] (a pilot's reserve, on top of the goal height set on the
// computer, for the air on the way and for a readout that drifts along a long glide: high
// up, where the air is thin, it loses about 3 m a kilometre), and the deficit at which
// the pilot gives the glide up to find lift again.
constexpr double INSTRUMENT_FINAL_GLIDE_MARGIN_M = 50.0;
constexpr double INSTRUMENT_RESERVE_M_PER_KM = 3.0;
constexpr double INSTRUMENT_GIVE_UP_FINAL_GLIDE_M = 100.0;
// How long after a climb, or after lift or sink it felt on the way, the pilot waits before
// it believes the altitude difference [s]: the computer's averages still hold the moving
// air until then. The air it feels move is faster than this [m/s].
constexpr double INSTRUMENT_SETTLE_AFTER_LIFT_S = 20.0;
constexpr double FELT_AIR_MOVE_MS = 0.3;
// How long before a climb the difference it remembers was shown [s]: by then the lift on
// the way in had not yet reached the computer's averages.
constexpr double DIFFERENCE_BEFORE_LIFT_S = 15.0;

// The height to spare the pilot wants the altitude difference to show before it glides
// home, for the goal's distance shown (the bare margin when none is).
double instrument_final_glide_margin_m(const ComputerReading& reading);

// Whether the reading is one the instrument pilot flies by: the MacCready page with its
// speed command showing.
bool reading_guides_speed(const ComputerReading& reading);

// The altitude difference through a climb. In lift the computer's speed to fly, and with
// it the difference, are of the lift, not of the glide; but the glide home from a thermal
// needs what it needed as the glider came in, so the difference grows metre for metre with
// the height gained. The pilot keeps what the readout showed on the way in and adds the
// gain, as a pilot does who joins a thermal some height short of the glide. The gain is
// of energy height (the altitude and v^2 / 2g): the height the pull-up from cruise gives
// is spent again on the speed of the glide home.
class ClimbDifference {
public:
    // What the readout shows in straight flight that the pilot believes, and the energy
    // height then [m].
    void note(double time_s, double difference_m, double energy_height_m);
    // A climb starts: keeps the last difference shown before the lift came in.
    void start_climb(double time_s);
    // The difference reckoned now in the climb; none when nothing was noted before it.
    std::optional<double> now_m(double energy_height_m) const;

private:
    struct Shown {
        double time_s, difference_m, energy_height_m;
    };
    std::deque<Shown> shown_;  // the last DIFFERENCE_BEFORE_LIFT_S and one before
    std::optional<Shown> before_climb_;
};

// The share of its working height band (0 at the bottom, 1 at the top) below which the
// pilot lowers the MacCready setting, in proportion, to 0 at the bottom; how often it
// presses a button [s]; the computer's step per press [m/s].
constexpr double LOW_BAND_SHARE = 1.0 / 3.0;
constexpr double MACCREADY_PRESS_INTERVAL_S = 0.3;
constexpr double MACCREADY_STEP_MS = 0.1;  // one press of the computer's up or down button

// The setting a pilot wants low down: its own setting above the lowest third of the band,
// in proportion to the height below it, in the computer's steps, rounded down.
double maccready_for_height_ms(double chosen_ms, double band_share);

// The pilot's hand on the MacCready page's buttons. Above the lowest third of the band the
// setting is the pilot's own: whatever the computer shows (a scenario's or a person's
// clicks). Low down the hand lowers it step by step toward 0, and once the glider is above
// the lowest third again, puts it back.
class MacCreadyHand {
public:
    // The button to press now: +1 up, -1 down, none; at most one press an interval, and
    // only on the MacCready page.
    std::optional<int> press(const ComputerReading& reading, double band_share, double time_s);
    // The pilot's own setting, as it last found it on the computer; none before it has.
    std::optional<double> chosen_ms() const { return chosen_ms_; }

private:
    std::optional<double> chosen_ms_;
    bool lowered_ = false;  // the setting shown is the hand's, not the pilot's own
    double pressed_at_s_ = -1e9;
};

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
