// The glider a scenario flies: a glider of the library or a polar file, with its water
// ballast, made into the polar the flight computer reads from its glider file and the
// simulated glider flies, so that both sides carry the same polar.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "frame/glider_polar.h"
#include "host/sim/glider_library.h"

struct ChosenGlider {
    std::string name;       // "ASK-21", or the polar file's name
    double mass_kg = 0.0;   // the reference mass and the ballast
    GliderPolar polar;      // as the flight computer reads it from file_text
    std::string file_text;  // the glider file GLIDER.QVD, as `panel polar` writes it
};

// Where scenarios find the library of gliders: the panel program names the one beside
// it when it starts, a test the source tree's. Until then a library name finds nothing.
void set_glider_library(const std::filesystem::path& csv);

// The glider of the library named `glider` (its letters' case aside), or the polar file
// of that name relative to the scenario's folder when one exists, at its reference mass
// and ballast_l litres of water over it. Throws HostError saying why not: no such
// glider, more ballast than it takes, a polar the flight computer would not take.
ChosenGlider choose_glider(const std::string& glider, double ballast_l, const std::filesystem::path& scenario_file);

// The same for a glider of the library only, as the live page offers them.
ChosenGlider choose_library_glider(const std::string& glider, double ballast_l);

// The library's gliders in its order; none when there is no library or it cannot be read.
std::vector<LibraryGlider> library_gliders();
// Their names.
std::vector<std::string> library_glider_names();

// "ASK-21 at 468 kg", as the summary and the chart name it.
std::string glider_title(const ChosenGlider& glider);
