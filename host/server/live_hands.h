// The glider in the page's hands: the keys and touch buttons held like a stick. While a
// bank key is held the glider rolls toward a turning bank and, let go, back toward level
// (at the glider's own roll rate); while a speed key is held the airspeed asked for runs
// up or down, and let go it holds. The program's pilot lets go while the hands are on.
#pragma once

#include "host/sim/glider_flight.h"
#include "live_controls.h"

constexpr double HELD_BANK_DEG = 45.0;             // a thermalling turn while a bank key is held
constexpr double AIRSPEED_CHANGE_KMH_PER_S = 15.0;  // while a speed key is held
constexpr double HANDS_MIN_AIRSPEED_KMH = 60.0;
constexpr double HANDS_MAX_AIRSPEED_KMH = 250.0;

class LiveHands {
public:
    bool on() const { return on_; }
    const Stick& stick() const { return stick_; }
    // Takes the glider from the program's pilot, the controls starting where the glider
    // flies now; or gives it back.
    void take(GliderFlight& flight, bool on);
    void hold(const Stick& stick) { stick_ = stick; }
    // The controls for the next dt_s seconds of flight, while the hands are on.
    void steer(GliderFlight& flight, double dt_s) const;

private:
    bool on_ = false;
    Stick stick_;
};
