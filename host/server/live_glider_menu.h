// The live page's glider menu: a glider of the library with its water ballast, or the
// built-in polar for an empty name, chosen between frames.
#pragma once

#include <string>

#include "host/run/simulation.h"
#include "live_controls.h"

// The glider's file goes where the gauges work, for the flight computer's next switch-on;
// the simulated glider flies the same polar at once, and the settings name it. A name the
// library no longer has keeps the glider flown.
void choose_live_glider(const std::string& glider, double ballast_l, Simulation& simulation, LiveSettings& settings);
