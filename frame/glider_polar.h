// The glider polar both sides share: the flight computer's five numbers as a value, the
// polar the computer carries built in, and the sink it gives at an airspeed. The host's
// simulated glider flies the same value, so that the computer's netto reads zero in
// still air when both carry the same polar.
#pragma once

// Vertical speed [m/s] at an indicated airspeed v [km/h] is a v^2 / q + b v + c q, with
// q = sqrt(mass_kg / wing_area_m2 x 9.81) the speed scale of the wing loading: the same
// a, b and c fly a heavier glider faster and sink it faster. A default GliderPolar is
// the polar built into the flight computer (least sink 0.66 m/s at 85 km/h).
struct GliderPolar {
    double a = -0.0030313;       // of the squared airspeed [m/s per (km/h)^2, times q]; negative
    double b = 0.0264985;        // of the airspeed [m/s per km/h]
    double c = -0.0914313;       // constant [m/s, divided by q]
    double mass_kg = 410.0;      // the glider's flying mass
    double wing_area_m2 = 10.5;
};

constexpr double GRAVITY_MS2 = 9.81;

// The polar's speed scale: the square root of the wing loading [N/m^2] times the load
// factor. A turn at load factor n flies the polar of a glider n times as heavy.
double polar_scale(const GliderPolar& polar, double load_factor = 1.0);

// Vertical speed [m/s] at sea-level density, negative when sinking, at an indicated
// airspeed [km/h] and load factor.
double polar_sink_ms(const GliderPolar& polar, double airspeed_kmh, double load_factor = 1.0);

// Airspeed [km/h] of least sink at a load factor, -b q / (2 a).
double min_sink_speed_kmh(const GliderPolar& polar, double load_factor = 1.0);
