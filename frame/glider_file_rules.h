// The rules by which the flight computer takes a glider file, and its reading of the
// file, without any text: a module that links only this carries no string code. The
// host words a refusal from the same PolarFault (glider_file.h).
#pragma once

#include "glider_polar.h"

// The bounds of a polar the computer flies; a polar outside them is a mistake, never a
// glider (the built-in polar flies instead).
constexpr double GLIDER_MASS_MIN_KG = 100.0, GLIDER_MASS_MAX_KG = 1000.0;
constexpr double WING_AREA_MIN_M2 = 5.0, WING_AREA_MAX_M2 = 30.0;
constexpr double MIN_SINK_SPEED_MIN_KMH = 40.0, MIN_SINK_SPEED_MAX_KMH = 150.0;
constexpr double MIN_SINK_LOWEST_MS = -3.0, MIN_SINK_HIGHEST_MS = -0.2;  // the least sink, negative

// The first rule a polar breaks, as data.
struct PolarFault {
    enum Kind { NONE, NOT_FINITE, A_NOT_NEGATIVE, OUT_OF_RANGE } kind = NONE;
    int line = 0;            // the file's line of the number; 0 for the least sink, of no one line
    const char* what = "";   // "the glider mass"
    const char* unit = "";   // "kg"
    double value = 0.0, low = 0.0, high = 0.0;
};

// Every number finite, a below 0, mass 100 to 1000 kg, wing area 5 to 30 m^2, least-sink
// speed 40 to 150 km/h and least sink -3 to -0.2 m/s, all bounds included.
PolarFault polar_fault(const GliderPolar& polar);

// The glider file's numbers as read: whether it opened, how many of its five lines it
// had, and each line converted as the number at its start (0.0 for a line it lacks).
struct GliderFileNumbers {
    bool opened = false;
    int lines = 0;
    GliderPolar polar{0.0, 0.0, 0.0, 0.0, 0.0};
    // All five lines there and no rule broken.
    bool taken() const;
};

// Reads the file named `name` (its first five lines, each at most 11 characters). A
// missing file is created empty, as the navigation file is, and read as empty; a pipe, a
// device or a folder under the name is refused unread.
GliderFileNumbers read_glider_file_numbers(const char* name);

// The polar the computer flies after reading the file: the file's when taken, otherwise
// the built-in one.
GliderPolar polar_in_force(const char* name);
