// A flight's sample handed to the aircraft's tokens, the one place the gauges read the
// flight from: airspeed, vertical speed, pressure altitude, pitch and bank. The simulated
// glider and a replayed log write them the same way.
#pragma once

#include "aircraft.h"
#include "flight_sample.h"

void write_flight_tokens(const FlightSample& sample, Aircraft& aircraft);
