// The live page's air controls over the glider flight: the wind as the page sets it, and
// the scenario's thermals scaled by one strength. They start from the air the scenario
// sets up.
#pragma once

#include <vector>

#include "host/sim/glider_flight.h"
#include "host/sim/thermal.h"
#include "live_controls.h"

class LiveAir {
public:
    // The controls start from the flight's air as the scenario leaves it: its wind, and
    // its thermals at full strength.
    void take_from(const GliderFlight& flight, LiveSettings& settings);
    // The controls' wind and thermal strength put on the flight's air.
    void apply_to(GliderFlight& flight, const LiveSettings& settings) const;

private:
    std::vector<Thermal> scenario_thermals_;  // at full strength; the control scales them
};
