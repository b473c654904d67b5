// MacCready's cross-country speed: gliding between thermals at the speed to fly of a
// setting and climbing in each at the achieved average climb, the glider's average speed
// over the ground in still air.
#pragma once

#include "glider_polar.h"

// Average cross-country speed [km/h] for a setting [m/s] and an achieved average climb
// [m/s]: V(m) x Wc / (Wc - w(V(m))), V the speed to fly in still air and w the polar's
// (negative) vertical speed there. 0 for a climb of 0 or less.
double cross_country_speed_kmh(const GliderPolar& polar, double maccready_ms, double climb_ms);
