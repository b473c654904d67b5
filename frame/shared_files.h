// The small text files the gauges share, in the simulator's working directory: their
// names, the line limit of a read, and which line holds what. Lines count from 1.
#pragma once

#include <cstddef>

// A read takes a line up to and including its line feed, but at most this many
// characters; a longer line comes in pieces, each counting as one line.
constexpr std::size_t SHARED_FILE_LINE_CHARS = 11;

// The flight computer rewrites the settings file on every update of its title line; the
// variometer reads it on every update of its needle.
constexpr const char* SETTINGS_FILE_NAME = "T-KOR.QVD";
constexpr int SETTINGS_LINE_POWER = 1;          // "1" while the flight computer is on, else "0"
constexpr int SETTINGS_LINE_VARIO_DAMPING = 2;  // the variometer's damping, one digit: 1 fast, 2 standard, 3 slow
constexpr int SETTINGS_LINE_VARIO_SCALE = 3;    // its dial scale, one digit: 1 doubles, 2 as is, 3 halves the climb
constexpr int SETTINGS_LINE_COMPENSATION = 4;   // its total-energy compensation factor, one decimal: 0.0 to 9.9
constexpr int SETTINGS_FILE_LINES = 4;

// The navigation program writes the navigation file; the flight computer reads it on
// every update of its title line while it is on.
constexpr const char* NAVIGATION_FILE_NAME = "GPSNAV.QVD";
constexpr int NAVIGATION_LINE_VALID = 1;             // holds a "1" while the lines below mean something
constexpr int NAVIGATION_LINE_GOAL_ELEVATION_M = 2;  // the goal's elevation, metres
constexpr int NAVIGATION_LINE_GOAL_DISTANCE_KM = 3;  // the distance to the goal, kilometres
constexpr int NAVIGATION_LINE_GOAL_BEARING_DEG = 4;  // the bearing to the goal, degrees (the computer skips it)
constexpr int NAVIGATION_LINE_TRACK_DEG = 5;         // the track over the ground, degrees (the computer skips it)
constexpr int NAVIGATION_LINE_GROUND_SPEED_KMH = 6;  // the ground speed, km/h
constexpr int NAVIGATION_FILE_LINES = 6;

// The glider file holds the polar the flight computer flies; the computer reads it at
// every switch-on. The numbers are those of GliderPolar (frame/glider_polar.h).
constexpr const char* GLIDER_FILE_NAME = "GLIDER.QVD";
constexpr int GLIDER_LINE_A = 1;             // the polar's a, of the squared airspeed; negative
constexpr int GLIDER_LINE_B = 2;             // its b, of the airspeed
constexpr int GLIDER_LINE_C = 3;             // its c, the constant
constexpr int GLIDER_LINE_MASS_KG = 4;       // the glider's flying mass, kilograms
constexpr int GLIDER_LINE_WING_AREA_M2 = 5;  // its wing area, square metres
constexpr int GLIDER_FILE_LINES = 5;
