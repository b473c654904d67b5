// The simulated glider's polar: the value the flight computer shares
// (frame/glider_polar.h: the sink at an airspeed, in straight flight and in turns) and
// the MacCready speed to fly the pilot flies by.
#pragma once

#include "frame/glider_polar.h"

// The MacCready speed to fly [km/h] for a setting [m/s] and the air's own rising speed
// (netto) [m/s]: the airspeed whose polar tangent passes through the setting less the
// netto. Where lift outweighs the setting this has no answer; the least-sink speed is
// the one to fly there.
double speed_to_fly_kmh(const GliderPolar& polar, double maccready_ms, double netto_ms);
