// What the live page's controls ask for, and what they have set.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>

// Which way the page's stick is held: -1, 0 (let go) or +1.
struct Stick {
    int bank = 0;      // -1 left, +1 right
    int airspeed = 0;  // -1 slower, +1 faster
};

// What the page's controls ask for; a field left empty keeps its value.
struct LiveControls {
    std::optional<bool> paused;
    std::optional<double> speed;                        // simulated seconds per real second
    std::optional<std::optional<double>> airspeed_kt;   // an empty inner value ends the override
    std::optional<std::optional<double>> vertical_speed_ms;
    std::optional<double> wind_kmh;
    std::optional<double> wind_from_deg;
    std::optional<double> thermal_strength;
    std::optional<int> units;
    std::optional<std::set<uint32_t>> failures;
    std::optional<std::string> glider;  // a glider of the library; empty: the built-in polar
    double ballast_l = 0.0;             // its water ballast, with the glider
    std::optional<bool> hands;          // on: the page flies the glider; off: the program's pilot
    std::optional<Stick> stick;
};

// What the page's controls have set so far.
struct LiveSettings {
    bool paused = false;
    double speed = 1.0;                      // simulated seconds per real second
    std::optional<double> airspeed_kt;       // an override the flight's tokens give way to; none: no override
    std::optional<double> vertical_speed_ms;
    // The air: the wind, and the scenario's thermals scaled by a strength.
    double wind_kmh = 0.0, wind_from_deg = 0.0, thermal_strength = 1.0;
    std::set<uint32_t> failures;             // the active failures' keys
    std::string glider;                      // the library's glider flown; empty: the built-in polar
    double ballast_l = 0.0;                  // its water ballast
};
