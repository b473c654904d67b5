// The page's stick over the glider's controls.
#include "live_hands.h"

#include <algorithm>

void LiveHands::take(GliderFlight& flight, bool on) {
    if (on && !on_) {
        flight.controls.airspeed_kmh =
            std::clamp(flight.sample().indicated_airspeed_kmh, HANDS_MIN_AIRSPEED_KMH, HANDS_MAX_AIRSPEED_KMH);
        flight.controls.bank_deg = flight.sample().bank_deg;
    }
    on_ = on;
    stick_ = {};
    flight.pilot_on = !on;
}

void LiveHands::steer(GliderFlight& flight, double dt_s) const {
    if (!on_) return;
    flight.pilot_on = false;  // a scenario's step does not take the glider from the hands
    flight.controls.bank_deg = stick_.bank * HELD_BANK_DEG;
    flight.controls.airspeed_kmh = std::clamp(flight.controls.airspeed_kmh + stick_.airspeed * AIRSPEED_CHANGE_KMH_PER_S * dt_s,
                                              HANDS_MIN_AIRSPEED_KMH, HANDS_MAX_AIRSPEED_KMH);
}
